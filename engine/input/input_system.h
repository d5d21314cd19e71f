#pragma once
// Pointer routing and the back key. The backend queues raw events at any time; at frame step 1
// (onInput) they are processed in the order they came and turned into the Component pointer
// hooks.
//
// Routing rules:
// - The hit under a point is what is drawn on top there: of the hits every raycaster reports
//   (those added with addRaycaster, such as the interface canvas, and the world's colliders),
//   the one whose DrawOrder (render_list.h) comes last. An overlay canvas therefore lies above
//   the world, and a world-space canvas among the sprites, as each is drawn. Only that topmost
//   hit counts.
// - From the hit, the receiver of an event is the nearest object (the hit itself, then its
//   parents) with a component that handles it: enabled, on an active object, and with the event
//   in its pointerEvents() mask. Every such component on that object gets the event, in
//   component order. When neither the hit nor its parents handle the event, it is swallowed: a
//   full-screen blocker without handlers stops everything under it.
// - Press: down goes to the nearest handler of down or up from the hit under the press.
//   The tap and the drag receivers are chosen at the press too (the drag receiver is the nearest
//   object handling begin-drag, drag or end-drag).
// - Move while pressed: once the pointer is `dragThreshold` pixels or more from where it was
//   pressed, begin-drag then drag go to the drag receiver; every later move sends drag.
// - Release: up goes to the object that got the down, wherever the pointer is now; then tap, if
//   no drag began and the nearest tap handler under the release point is the one of the press;
//   then end-drag to the drag receiver if a drag began. A drag cancels the tap; a press moved
//   about with no drag receiver still taps if it is released over the same handler.
// - Exit: the pointer is over the hit under it and every parent of that hit. When an event moves
//   it so that it is no longer over one of those objects (it moved off, or something else now
//   lies on top), that object gets exit if it handles it. This holds while pressed too. A
//   release alone does not exit.
// - Cancel (the system took the touch away, the window lost focus): the press ends without a
//   tap. When a drag had begun, the drag receiver gets a drag back to where the press began,
//   then up goes to the down receiver and end-drag to the drag receiver, all at the press
//   position and with `cancelled` set; with no drag, only up. A handler written for a release
//   therefore sees a drop where the drag started, so a dragged thing goes back. No exit is sent.
// - A press of a pointer that is already pressed (its release was lost) cancels the old press
//   first, then presses anew.
// - A pointer is forgotten when it is released or cancelled: the next press of that id starts
//   afresh, and ids that only ever grow (a browser's touches) cost nothing. A hovering mouse is
//   remembered between its moves, for exits.
// - Multi-touch off: while one pointer is pressed, the events of every other pointer are
//   dropped, until that one is released.
// - Fingertips: for a touch (PointerKind::Touch), when the topmost hit under the point handles
//   no event (a background, a veil) or nothing is hit at all, the hit is instead the nearest
//   thing that handles pointer events, is drawn over that topmost hit, and whose edge lies
//   within the touch tolerance; between things at the same distance the one drawn on top. A
//   thing under the point that handles events always wins over anything near. This hit counts
//   for everything above (down, tap, drag, exit): a drag begun from it carries the thing as a
//   press on its edge would. The mouse hits exactly. The tolerance is set in CSS pixels and
//   becomes screen pixels through World::pixelsPerCssPixel, so a fingertip is as wide on every
//   screen.
// Receivers are held by weak reference: a destroyed receiver simply gets nothing more.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/pointer_event.h"
#include "engine/core/world_system.h"
#include "engine/input/collider_raycaster.h"
#include "engine/input/raw_pointer.h"

namespace tn {

class SceneObject;
struct ScreenSize;

struct InputSettings {
    float dragThreshold = 10.f;  // pixels
    bool multiTouch = true;
    // How far from its edge a touch still takes a thing, in CSS pixels: 22 gives anything, even
    // a point, a target of 44 x 44 CSS pixels where nothing else is near.
    float touchTolerance = 22.f;
};

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world, InputSettings settings = {});

    // --- fed by the backend ---
    void queuePointer(RawPointerEvent event);
    void queueBackKey();
    // Now, between frames: drops the pointer events not yet routed, cancels every pressed
    // pointer (in the order they were pressed) and forgets them all. Back keys already queued
    // stay. Done when the application goes to the background: the fingers that were down are
    // gone by the time it comes back.
    void cancelPointers();
    // The screen changed size: what was queued and where each pointer is, in the old screen's
    // pixels, is scaled to the new one, so a touch made before the resize lands where it was.
    void rescalePointers(const ScreenSize& from, const ScreenSize& to);

    // --- settings ---
    float dragThreshold() const { return settings_.dragThreshold; }
    void setDragThreshold(float pixels) { settings_.dragThreshold = pixels; }
    bool multiTouchEnabled() const { return settings_.multiTouch; }
    void setMultiTouchEnabled(bool on) { settings_.multiTouch = on; }
    float touchTolerance() const { return settings_.touchTolerance; }  // CSS pixels
    void setTouchTolerance(float cssPixels) {
        settings_.touchTolerance = cssPixels > 0.f ? cssPixels : 0.f;
    }
    // A factor on the tolerance, asked at every hit test (none: 1), so that a choice the player
    // makes, such as a larger touch, takes effect at once. A factor below 0 counts as 0.
    void setTouchToleranceFactor(std::function<float()> factor) {
        toleranceFactor_ = std::move(factor);
    }
    // The tolerance on this screen, in screen pixels, with the factor.
    float touchTolerancePixels() const;

    // --- raycasters ---
    // Asked before the world's colliders, in the order added. The raycaster must outlive its
    // registration: remove it before it goes.
    void addRaycaster(PointerRaycaster& raycaster);
    void removeRaycaster(PointerRaycaster& raycaster);
    // The topmost hit under a screen point (the one drawn last), or null: what the mouse hits.
    SceneObject* hitAt(Vec2 screen);
    // What a pointer of that kind takes at the point: for a touch, what is near when nothing
    // that handles events is under it (see the routing rules above).
    SceneObject* hitAt(Vec2 screen, PointerKind kind);
    // Where to touch an object: the first raycaster that places it, else its world position
    // through the main camera.
    Vec2 screenPositionOf(const SceneObject& object);

    // --- this frame's state, as of step 1 ---
    bool backPressedThisFrame() const { return backPressed_; }
    // The pointer: the one pressed first while any is held, else the one that moved last.
    Vec2 pointerPosition() const { return primaryPosition_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerHeld() const;
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    // Pointers pressed now. A cancelled pointer is no longer held and does not count as
    // released this frame.
    int pressedPointerCount() const;
    // Pointers remembered now: the pressed ones and a hovering mouse.
    size_t trackedPointerCount() const { return pointers_.size(); }

    void onInput(World& world) override;
    void onApplicationPause(World& world, bool paused) override;

private:
    struct PointerState {
        bool pressed = false;
        Vec2 position;
        Vec2 pressPosition;
        ObjectRef downReceiver;
        ObjectRef tapReceiver;
        ObjectRef dragReceiver;
        bool dragging = false;
        uint64_t pressOrder = 0;
        PointerKind kind = PointerKind::Mouse;
        std::vector<ObjectRef> over;  // the hit under the pointer and its parents
    };

    void process(const RawPointerEvent& e);
    // The topmost hit under the point of every raycaster's, if any.
    std::optional<PointerHit> topHitAt(Vec2 screen);
    // The nearest thing handling events within the touch tolerance, drawn over `top` if given.
    std::optional<PointerHit> nearHitAt(Vec2 screen, const std::optional<PointerHit>& top);
    void press(int id, PointerState& p, Vec2 at);
    void move(int id, PointerState& p, Vec2 to);
    void release(int id, PointerState& p);
    void cancel(int id, PointerState& p);
    // The press of `id` is over: the next pressed pointer, if any, becomes the primary one.
    void endPress(int id, PointerState& p);
    // Tracks what the pointer is over and sends exits; returns the hit under it.
    SceneObject* updateOver(int id, PointerState& p);
    PointerEvent eventFor(int id, const PointerState& p, Vec2 delta) const;
    void deliver(SceneObject* receiver, PointerEventKind kind, const PointerEvent& e);

    World& world_;
    InputSettings settings_;
    std::vector<PointerRaycaster*> raycasters_;
    ColliderRaycaster colliders_;
    // Kept between hit tests and frames, so that routing allocates nothing once warm.
    std::vector<PointerHit> hits_;
    std::vector<PointerHit> nearHits_;
    std::function<float()> toleranceFactor_;
    std::vector<RawPointerEvent> queued_;
    std::vector<RawPointerEvent> routing_;  // the events of this frame, as they are routed
    std::vector<ObjectRef> overNow_, overBefore_;
    std::vector<Component*> targets_;
    int queuedBackKeys_ = 0;
    std::map<int, PointerState> pointers_;
    std::optional<int> primary_;  // the pointer pressed first, while held
    uint64_t pressCount_ = 0;
    Vec2 primaryPosition_;
    bool backPressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
};

// The nearest object from `hit` upwards (the hit itself, then its parents) with a component,
// enabled and on an active object, that handles any event of `kinds`; null when none does.
SceneObject* pointerReceiver(SceneObject* hit, PointerMask kinds);

}  // namespace tn
