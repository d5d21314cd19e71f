/*
 * Moves a content rectangle with a dragging pointer and lets it glide on after release. Drag
 * events place the content through moveContentTo, which applies the axis switches and the clamp.
 * onLateUpdate measures the content's speed while a drag lasts and spends it afterwards, so
 * velocity and previousContent_ link the two phases.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace tn {

namespace {
constexpr EnumName<ScrollMovement> kScrollMovementNames[] = {
    {"Unrestricted", ScrollMovement::Unrestricted},
    {"Clamped", ScrollMovement::Clamped},
};
}  // namespace

EnumNames<ScrollMovement> enumNames(const ScrollMovement*) {
    return {"scroll movement", kScrollMovementNames};
}

void ScrollRect::describe(ClassBuilder<ScrollRect>& c) {
    c.field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("inertia", &ScrollRect::inertia)
        .field("velocityKeptPerSecond", &ScrollRect::velocityKeptPerSecond)
        .field("velocity", &ScrollRect::velocity);
}

namespace {

// The content's rectangle in the viewport's space (bounding box).
Rect boundsIn(const SceneObject& view, UiRect& content) {
    const Rect r = content.rect();
    const Affine m = view.localToWorld().inverse() * content.object().localToWorld();
    Rect out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    // All four corners are needed: when the content is rotated against the view, two opposite ones
    // do not span its bounding box.
    for (const Vec2 corner : {r.min, r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.min.y}}) {
        const Vec2 p = m.apply({corner.x, corner.y, 0.f}).xy();
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

// How far the content must move along one axis to cover the view (or stay inside it).
float correction(float cMin, float cMax, float vMin, float vMax) {
    // Content at least as large as the view may leave no gap: 20..320 over a view of 0..200 moves
    // by -20. Smaller content has to stay inside: 170..220 also moves by -20.
    const bool larger = cMax - cMin >= vMax - vMin;
    if (larger) {
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
    } else {
        if (cMin < vMin) return vMin - cMin;
        if (cMax > vMax) return vMax - cMax;
    }
    return 0.f;
}

}  // namespace

Vec2 ScrollRect::pointerInView(Vec2 screen) const {
    UiRect* c = content.get();
    // Anchor offsets move the content within its parent, so pointer differences taken in that
    // space can be added to them directly. The content's own space would shift along with the
    // drag.
    const SceneObject* space = c && c->object().parent() ? c->object().parent() : &object();
    return objectToScreenMatrix(*space).inverse().apply({screen.x, screen.y, 0.f}).xy();
}

// Returns the offset really reached, which can differ from `p` on a switched-off axis or after
// clamping; onLateUpdate compares the two to notice an edge.
Vec2 ScrollRect::moveContentTo(Vec2 p) {
    UiRect* c = content.get();
    if (!c) return p;
    c->layout();
    if (!horizontal) p.x = c->anchorOffset().x;
    if (!vertical) p.y = c->anchorOffset().y;
    c->setAnchorOffset(p);
    // Brings the transform up to the new offset, which boundsIn reads next.
    c->layout();
    if (movementType == ScrollMovement::Clamped) {
        UiRect* view = object().get<UiRect>();
        if (view) {
            const Rect v = view->rect();
            const Rect b = boundsIn(object(), *c);
            const Vec2 d{horizontal ? correction(b.min.x, b.max.x, v.min.x, v.max.x) : 0.f,
                         vertical ? correction(b.min.y, b.max.y, v.min.y, v.max.y) : 0.f};
            if (d.x != 0.f || d.y != 0.f) {
                c->setAnchorOffset(c->anchorOffset() + d);
                c->layout();
            }
        }
    }
    return c->anchorOffset();
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    UiRect* c = content.get();
    if (!c || !enabledInScene()) return;
    c->layout();
    dragging_ = true;
    // Taking hold of gliding content stops it.
    velocity = {};
    // Counting from the press includes the way the pointer went before the drag began.
    dragStartPointer_ = pointerInView(e.pressPosition);
    dragStartContent_ = c->anchorOffset();
    previousContent_ = c->anchorOffset();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_) return;
    // Worked out from the drag's start, not summed event by event: a pointer 30 units past a
    // clamped edge has to come back those 30 before the content follows.
    moveContentTo(dragStartContent_ + (pointerInView(e.position) - dragStartPointer_));
}

void ScrollRect::onEndDrag(const PointerEvent& e) {
    dragging_ = false;
    if (e.cancelled) velocity = {};  // a touch taken away is no fling
}

void ScrollRect::onDisabled() {
    // Further drag events of the same gesture are ignored until a new one begins.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::onLateUpdate() {
    UiRect* c = content.get();
    if (!c) return;
    // Unscaled time keeps the glide independent of the game's time scale.
    const float dt = world().clock().unscaledDeltaTime;
    c->layout();
    const Vec2 now = c->anchorOffset();
    if (!horizontal) velocity.x = 0.f;
    if (!vertical) velocity.y = 0.f;
    if (dragging_) {
        if (inertia && dt > 0.f) {
            const Vec2 moved = (now - previousContent_) * (1.f / dt);
            // Smooths out single jerky frames: at 60 frames a second the velocity closes a sixth
            // of the gap to the newest speed, and from 0.1 s per frame it takes that speed whole.
            velocity = velocity + (moved - velocity) * std::min(1.f, dt * 10.f);
        }
    } else if (velocity.x != 0.f || velocity.y != 0.f) {
        if (!inertia) {
            velocity = {};
        } else {
            // Raising to dt makes the slowing independent of frame rate: 0.25 kept per second
            // leaves half after 0.5 s. The clamp keeps the glide from speeding up.
            const float keep = std::pow(std::clamp(velocityKeptPerSecond, 0.f, 1.f), dt);
            velocity = velocity * keep;
            // Decay alone would only creep towards zero, so a slow axis is stopped outright.
            if (std::fabs(velocity.x) < 1.f) velocity.x = 0.f;
            if (std::fabs(velocity.y) < 1.f) velocity.y = 0.f;
            const Vec2 wanted = now + velocity * dt;
            const Vec2 taken = moveContentTo(wanted);
            // Falling short of the wanted offset means the clamp held this axis, so its glide ends
            // while the other may go on.
            if (std::fabs(taken.x - wanted.x) > 1e-4f) velocity.x = 0.f;
            if (std::fabs(taken.y - wanted.y) > 1e-4f) velocity.y = 0.f;
        }
    } else if (movementType == ScrollMovement::Clamped) {
        moveContentTo(now);  // content put out of bounds by code comes back at once
    }
    // Read afresh, as a glide or clamp may have moved the content since `now` was taken.
    previousContent_ = c->anchorOffset();
}

}  // namespace tn
