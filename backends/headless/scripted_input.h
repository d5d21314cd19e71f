#pragma once
// Pointer and back-key input for tests and scenario scripts. Each call hands raw events to the
// host, as a backend does with a player's touches, and steps the frames they take, so the
// engine routes them exactly as it routes a player's. Positions are screen pixels, origin
// bottom-left.
//
//   tap:     press in one frame, release in the next                     (2 frames)
//   press / move / release / cancel: one frame each
//   drag:    press at the start, one move per frame along the path ending on its last point,
//            release there                                              (frames + 2)
//   carry:   picks up what lies under `grab` and lets go when that point of it is over `drop`:
//            press, a first move just past the drag threshold towards `drop` (the drag begins
//            there), then the moves to `drop` shifted by that first move, release (frames + 3)
//   back:    the back key in one frame
// The *At(object) forms aim at where a player would touch the object: interface elements
// through the raycaster that places them (the interface canvas), world objects at their
// position through the main camera (InputSystem::screenPositionOf).

#include <vector>

#include "engine/core/math.h"
#include "engine/input/raw_pointer.h"

namespace tn {

class FrameStepper;
class InputSystem;
class SceneObject;

class ScriptedInput {
public:
    explicit ScriptedInput(FrameStepper& backend, int pointerId = 0);

    void press(Vec2 screen);
    void move(Vec2 screen);
    void release();
    // The touch is taken away where the pointer is (see InputSystem for what handlers get).
    void cancel();
    // The host cancelled the pointer (the application paused): the press is over, nothing is
    // sent.
    void forget() { pressed_ = false; }
    void tap(Vec2 screen);
    // From `from` to `to` in `frames` moves (at least 1), evenly spaced.
    void drag(Vec2 from, Vec2 to, int frames = 10);
    // Through every point of `path` (the first is the press), in `frames` moves (at least 1)
    // spread evenly over the path's length.
    void dragAlong(const std::vector<Vec2>& path, int frames = 10);
    // A dragged thing keeps its offset from the pointer as the drag begins; this moves the
    // grabbed point of it onto `drop`.
    void carry(Vec2 grab, Vec2 drop, int frames = 10);
    void back();

    Vec2 screenPositionOf(const SceneObject& object) const;
    void tapAt(const SceneObject& object);
    // Carries `from` so that it arrives where `to` is.
    void dragBetween(const SceneObject& from, const SceneObject& to, int frames = 10);

    // A finger or the mouse (the default): a finger takes what lies near when it misses.
    void setKind(PointerKind kind) { kind_ = kind; }
    PointerKind kind() const { return kind_; }
    Vec2 position() const { return position_; }
    // Pixels a pressed pointer moves before a drag begins.
    float dragThreshold() const;
    bool pressed() const { return pressed_; }

private:
    InputSystem& input() const;
    void send(PointerPhase phase, Vec2 at);

    FrameStepper& backend_;
    int pointerId_;
    Vec2 position_;
    bool pressed_ = false;
    PointerKind kind_ = PointerKind::Mouse;
};

}  // namespace tn
