/*
 * Turns gestures into raw pointer events, each handed to the host and followed by one frame.
 * Press, move, release and cancel all go through send(), which remembers the last position; the
 * longer gestures are built from these. The drag threshold and object positions are asked of the
 * world's InputSystem, which must exist.
 */
#include "backends/headless/scripted_input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "host/frame_stepper.h"

namespace tn {

namespace {

// The point at `t` (0..1) of the way along a polyline, by length.
Vec2 pointAlong(const std::vector<Vec2>& path, float t) {
    // The path must not be empty. For (0,0), (30,0), (30,10) at t = 0.875 the total is 40 and 35
    // remains; the first segment takes 30, and 5 of the second's 10 gives (30,5).
    float total = 0.f;
    for (size_t i = 1; i < path.size(); ++i)
        total += distance(path[i - 1], path[i]);
    if (total <= 0.f) return path.back();
    float remaining = std::clamp(t, 0.f, 1.f) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float seg = distance(path[i - 1], path[i]);
        // A repeated point makes a segment of length 0, which must not be divided by.
        if (remaining <= seg && seg > 0.f)
            return path[i - 1] + (path[i] - path[i - 1]) * (remaining / seg);
        remaining -= seg;
    }
    return path.back();
}

}  // namespace

ScriptedInput::ScriptedInput(FrameStepper& backend, int pointerId)
    : backend_(backend), pointerId_(pointerId) {}

InputSystem& ScriptedInput::input() const {
    return *backend_.world().system<InputSystem>();
}

void ScriptedInput::send(PointerPhase phase, Vec2 at) {
    backend_.host().pointer(pointerId_, phase, at, kind_);
    position_ = at;
    backend_.stepFrames(1);
}

void ScriptedInput::press(Vec2 screen) {
    pressed_ = true;
    send(PointerPhase::Pressed, screen);
}

void ScriptedInput::move(Vec2 screen) {
    send(PointerPhase::Moved, screen);
}

void ScriptedInput::release() {
    pressed_ = false;
    send(PointerPhase::Released, position_);
}

void ScriptedInput::cancel() {
    pressed_ = false;
    send(PointerPhase::Cancelled, position_);
}

void ScriptedInput::tap(Vec2 screen) {
    press(screen);
    release();
}

void ScriptedInput::drag(Vec2 from, Vec2 to, int frames) {
    dragAlong({from, to}, frames);
}

void ScriptedInput::dragAlong(const std::vector<Vec2>& path, int frames) {
    if (path.empty()) return;
    frames = std::max(frames, 1);
    press(path.front());
    for (int i = 1; i <= frames; ++i)
        move(pointAlong(path, static_cast<float>(i) / static_cast<float>(frames)));
    release();
}

float ScriptedInput::dragThreshold() const {
    return input().dragThreshold();
}

void ScriptedInput::carry(Vec2 grab, Vec2 drop, int frames) {
    frames = std::max(frames, 1);
    const Vec2 way = drop - grab;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    // With grab and drop equal there is no direction, so the pick-up goes right and still passes
    // the threshold.
    const Vec2 direction = length > 0.f ? way * (1.f / length) : Vec2{1.f, 0.f};
    const Vec2 pickUp = direction * (dragThreshold() + 1.f);  // clear of rounding
    press(grab);
    move(grab + pickUp);
    // With a threshold of 10, grab (0,0), drop (100,0) and 2 frames, the moves go to (11,0),
    // (61,0) and (111,0): the last is 100 past the pick-up point.
    for (int i = 1; i <= frames; ++i)
        move(grab + pickUp + way * (static_cast<float>(i) / static_cast<float>(frames)));
    release();
}

void ScriptedInput::back() {
    backend_.host().backKey();
    backend_.stepFrames(1);
}

Vec2 ScriptedInput::screenPositionOf(const SceneObject& object) const {
    return input().screenPositionOf(object);
}

void ScriptedInput::tapAt(const SceneObject& object) {
    tap(screenPositionOf(object));
}

void ScriptedInput::dragBetween(const SceneObject& from, const SceneObject& to, int frames) {
    // Both ends are taken before the drag: the dragged object moves under the pointer.
    carry(screenPositionOf(from), screenPositionOf(to), frames);
}

}  // namespace tn
