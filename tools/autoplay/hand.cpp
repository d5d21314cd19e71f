/*
 * Turns world positions into touches and plays them on the headless backend through one scripted
 * pointer. touchPointOn proposes screen points on a target and keeps the first that the input
 * system's hit test confirms, and tap, drag and swipe then press, move and release at points the
 * caller passes in. drag and swipe share moveTo, which neither presses nor releases, so it has to
 * run between the two. Waiting goes through frames(), which gives everyFrame its turn before each
 * step.
 */
#include "tools/autoplay/hand.h"

#include <algorithm>
#include <cmath>

#include "backends/headless/headless_backend.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"

namespace tn::autoplay {

namespace {

// The first move of a drag: past the engine's drag threshold, so the drag begins there.
constexpr float kDragStartPixels = 16.f;

// Where on a collider to try a touch: its middle first, then outwards.
constexpr float kSpots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f};

}  // namespace

Hand::Hand(HeadlessBackend& backend, Pace pace) : backend_(backend), input_(backend), pace_(pace) {}

World& Hand::world() const {
    return backend_.world();
}

void Hand::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (everyFrame) everyFrame();
        backend_.stepFrames(1);
    }
}

void Hand::seconds(float s) {
    frames(backend_.framesFor(s));
}

// A condition that comes true during the very last frame still counts, because it is checked once
// more after the loop. With zero frames it is simply checked once.
bool Hand::waitFor(const std::function<bool()>& done, float s) {
    for (int f = backend_.framesFor(s); f > 0; --f) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

Vec2 Hand::screenSize() const {
    const ScreenSize s = world().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

bool Hand::onScreen(Vec2 p) const {
    const Vec2 size = screenSize();
    return p.x >= 1.f && p.y >= 1.f && p.x <= size.x - 1.f && p.y <= size.y - 1.f;
}

// Without a main camera the world's x and y are passed on unchanged as screen coordinates.
Vec2 Hand::screenOf(Vec3 worldPoint) const {
    const Camera* camera = Camera::main(world());
    if (!camera) return worldPoint.xy();
    const Vec3 s = camera->worldToScreen(worldPoint);
    return {s.x, s.y};
}

SceneObject* Hand::objectAt(Vec2 screen) const {
    InputSystem* input = world().system<InputSystem>();
    return input ? input->hitAt(screen) : nullptr;
}

std::optional<Vec2> Hand::touchPointOn(const SceneObject& target) const {
    const auto lands = [&](Vec2 p) {
        if (!onScreen(p)) return false;
        // A hit on a child counts as well, since the hit test returns the topmost object, which
        // may be a part inside the target.
        const SceneObject* hit = objectAt(p);
        return hit && (hit == &target || hit->isDescendantOf(target));
    };
    std::vector<Vec2> tries;
    if (const auto* box = target.get<BoxCollider2D>()) {
        const std::array<Vec2, 4> c = box->worldCorners();
        for (const float v : kSpots)
            for (const float u : kSpots) {
                // Blends between the box's real corners, so a rotated box is sampled inside its
                // own outline. The grid has 7 by 7 points, and the first, u = v = 0.5, is the
                // middle.
                const Vec2 bottom = c[0] + (c[1] - c[0]) * u, top = c[3] + (c[2] - c[3]) * u;
                const Vec2 w = bottom + (top - bottom) * v;
                tries.push_back(screenOf({w.x, w.y, 0.f}));
            }
    } else if (const auto* circle = target.get<CircleCollider2D>()) {
        const Vec2 centre = circle->worldCentre();
        const float r = circle->worldRadius();
        tries.push_back(screenOf({centre.x, centre.y, 0.f}));
        for (int ring = 1; ring <= 2; ++ring)
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * kPi / 4.f;
                // The two rings lie at 0.35 and 0.7 of the radius, eight points each, so with the
                // middle there are 17 tries, all inside the circle.
                const float d = r * 0.35f * static_cast<float>(ring);
                tries.push_back(
                    screenOf({centre.x + d * std::cos(a), centre.y + d * std::sin(a), 0.f}));
            }
    } else if (InputSystem* input = world().system<InputSystem>()) {
        const Vec2 middle = input->screenPositionOf(target);
        for (const Vec2 d : {Vec2{0, 0}, Vec2{8, 0}, Vec2{-8, 0}, Vec2{0, 8}, Vec2{0, -8},
                             Vec2{16, 16}, Vec2{-16, -16}, Vec2{16, -16}, Vec2{-16, 16}})
            tries.push_back(middle + d);
    }
    for (const Vec2 p : tries)
        if (lands(p)) return p;
    return std::nullopt;
}

void Hand::tap(Vec2 at) {
    input_.press(at);
    frames(std::max(0, backend_.framesFor(pace_.tapSeconds) - 1));
    input_.release();
}

void Hand::moveTo(Vec2 from, Vec2 to) {
    const float perFrame = pace_.pointerSpeed * backend_.frameTime();
    // Sized for one move per frame: at 1500 pixels per second and 60 frames per second a move
    // covers 25 pixels, so 500 pixels take 20 moves. The last one ends on `to`.
    const int steps = std::max(2, static_cast<int>(std::ceil(distance(from, to) / perFrame)));
    for (int i = 1; i <= steps; ++i) {
        input_.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        ++pressedMoves_;
    }
}

void Hand::drag(Vec2 grab, Vec2 objectAt, Vec2 targetAt) {
    const Vec2 way = targetAt - objectAt;
    const float length = way.length();
    // A target within one pixel gives no usable direction, so the nudge goes right instead of
    // dividing by a length near zero.
    const Vec2 nudge = length > 1.f ? way * (kDragStartPixels / length) : Vec2{kDragStartPixels, 0};
    input_.press(grab);
    input_.move(grab + nudge);
    ++pressedMoves_;
    const Vec2 size = screenSize();
    // The thing keeps the offset it has after the nudge, so the finger must stop that far from the
    // target. Example: thing at (100,100), grab (110,105), target (400,100): the nudge is (16,0),
    // the offset (26,5), and the release (426,105).
    const Vec2 release = targetAt + (grab + nudge - objectAt);
    moveTo(grab + nudge,
           {std::clamp(release.x, 1.f, size.x - 1.f), std::clamp(release.y, 1.f, size.y - 1.f)});
    input_.release();
}

void Hand::swipe(Vec2 from, Vec2 to) {
    input_.press(from);
    moveTo(from, to);
    input_.release();
}

void Hand::back() {
    input_.back();
}

}  // namespace tn::autoplay
