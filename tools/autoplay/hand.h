#pragma once
// The bot's finger: taps and drags sent through the host like a player's touches, at the
// pace's speed, aimed at points where a touch really lands on the thing meant (what is drawn
// on top there is what the engine's hit test says).

#include <functional>
#include <optional>

#include "backends/headless/scripted_input.h"
#include "engine/core/math.h"
#include "tools/autoplay/pace.h"

namespace tn {
class HeadlessBackend;
class SceneObject;
class World;
}  // namespace tn

namespace tn::autoplay {

class Hand {
public:
    Hand(HeadlessBackend& backend, Pace pace);

    World& world() const;
    const Pace& pace() const { return pace_; }

    // Steps frames; between frames `everyFrame` runs (the session closes adverts there).
    void frames(int count);
    void seconds(float s);
    // Steps frames until `done` holds (checked before each); false after `seconds` without.
    bool waitFor(const std::function<bool()>& done, float seconds);
    std::function<void()> everyFrame;

    // Where on the screen a touch lands on `target` (or on something inside it), or nothing
    // when it is covered everywhere the hand looks.
    std::optional<Vec2> touchPointOn(const SceneObject& target) const;
    // The topmost thing under a screen point.
    SceneObject* objectAt(Vec2 screen) const;
    Vec2 screenOf(Vec3 worldPoint) const;
    Vec2 screenSize() const;

    void tap(Vec2 at);
    // Presses at `grab` on a thing drawn at `objectAt` and lets go once the thing (which keeps
    // its offset from the finger after the first small move) is at `targetAt`.
    void drag(Vec2 grab, Vec2 objectAt, Vec2 targetAt);
    // From one point to another and let go: a swipe.
    void swipe(Vec2 from, Vec2 to);
    void back();

    // Pointer moves made while pressed, over the hand's life: none means no drag could begin.
    int pressedMoves() const { return pressedMoves_; }

private:
    bool onScreen(Vec2 p) const;
    void moveTo(Vec2 from, Vec2 to);

    HeadlessBackend& backend_;
    ScriptedInput input_;
    Pace pace_;
    int pressedMoves_ = 0;
};

}  // namespace tn::autoplay
