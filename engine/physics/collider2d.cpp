/*
 * Places box and circle colliders in the world and answers point, circle, distance and bounds
 * queries about them. Each query works from the object's current transform, so no world shape is
 * stored here. The box from worldBounds must cover every point overlapsPoint accepts, because
 * ColliderBounds skips the exact test outside it. The setters therefore end in shapeChanged, which
 * tells the world that kept boxes are out of date.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/field_codec.h"
#include "engine/core/quad.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace tn {

namespace {

// How far beyond its exact box a shape's own test may still find a point: the tests' float
// rounding, with a wide margin (the box only spares exact tests; it decides nothing).
float slack(Vec2 min, Vec2 max) {
    // A unit box at the origin has extent 2 and far 0.5, which gives about 0.00205. Moved 1000
    // units along x it gets about 0.102, because float rounding grows with the coordinates.
    const float extent = (max.x - min.x) + (max.y - min.y);
    const float far =
        std::max({std::fabs(min.x), std::fabs(max.x), std::fabs(min.y), std::fabs(max.y)});
    return 1e-3f * extent + 1e-4f * far + 1e-6f;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Collider2D::describe(ClassBuilder<Collider2D>& c) {
    c.field("offset", &Collider2D::offset_);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::shapeChanged() const {
    // A collider without an object has no world to notify.
    if (const SceneObject* o = maybeObject()) o->world().geometryChanged();
}

bool Collider2D::collapsed() const {
    return object().localToWorld().collapsed();
}

Vec2 Collider2D::worldCentre() const {
    return object().localToWorld().apply(Vec3{offset_.x, offset_.y, 0.f}).xy();
}

void BoxCollider2D::describe(ClassBuilder<BoxCollider2D>& c) {
    c.field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

bool BoxCollider2D::worldBounds(Vec2& min, Vec2& max) const {
    if (collapsed()) {
        // Min above max holds no point, so ColliderBounds passes the collider over; returning
        // false would give it an infinite box instead.
        min = {1.f, 1.f};
        max = {0.f, 0.f};
        return true;
    }
    const std::array<Vec2, 4> q = worldCorners();
    // insideQuad takes a point up to 1e-6 / |edge| outside each edge (its cross products'
    // tolerance): for a parallelogram of edges a and b, up to 1e-6 (|a| + |b|) / |a x b| beyond
    // a corner.
    const Vec2 a = q[1] - q[0], b = q[3] - q[0];
    // For a unit square the tolerance is 1e-6 * 2 / 1 = 2e-6. A zero area makes the division
    // infinite or NaN; the negated comparisons below turn both into false.
    const double area = std::fabs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x);
    const double tolerance = 1e-6 * (static_cast<double>(a.length()) + b.length()) / area;
    if (!(area > 0.0) || !(tolerance < 1e6)) return false;
    min = max = q[0];
    for (const Vec2 c : q) {
        if (!finite(c)) return false;
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    const float grow = static_cast<float>(tolerance) * 2.f + slack(min, max);
    min = min - Vec2{grow, grow};
    max = max + Vec2{grow, grow};
    // Growing the box can overflow near the float limit, so the result is checked again.
    return finite(min) && finite(max);
}

std::array<Vec2, 4> BoxCollider2D::worldCorners() const {
    const Affine m = object().localToWorld();
    const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    const auto at = [&](float x, float y) {
        return m.apply(Vec3{offset().x + x, offset().y + y, 0.f}).xy();
    };
    // The corners run round the outline: worldBounds takes q[1] and q[3] as the neighbours of
    // q[0], and overlapsCircle walks consecutive pairs as edges.
    return {at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)};
}

bool BoxCollider2D::overlapsPoint(Vec2 worldPoint) const {
    return !collapsed() && insideQuad(worldCorners(), worldPoint);
}

bool BoxCollider2D::overlapsCircle(Vec2 centre, float r) const {
    if (collapsed()) return false;
    const std::array<Vec2, 4> q = worldCorners();
    // A small circle deep inside a large box reaches no edge, so its centre is tested first.
    if (insideQuad(q, centre)) return true;
    for (size_t i = 0; i < 4; ++i)
        if (distanceToSegment(centre, q[i], q[(i + 1) % 4]) <= r) return true;
    return false;
}

float BoxCollider2D::distanceTo(Vec2 p) const {
    if (collapsed()) return std::numeric_limits<float>::infinity();
    return distanceToQuad(worldCorners(), p);
}

void CircleCollider2D::describe(ClassBuilder<CircleCollider2D>& c) {
    c.field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

bool CircleCollider2D::worldBounds(Vec2& min, Vec2& max) const {
    if (collapsed()) {
        min = {1.f, 1.f};
        max = {0.f, 0.f};
        return true;
    }
    const Vec2 c = worldCentre();
    const float r = worldRadius();
    if (!finite(c) || !std::isfinite(r)) return false;
    min = c - Vec2{r, r};
    max = c + Vec2{r, r};
    const float grow = slack(min, max);
    min = min - Vec2{grow, grow};
    max = max + Vec2{grow, grow};
    return finite(min) && finite(max);
}

float CircleCollider2D::worldRadius() const {
    const Vec3 s = object().worldScale();
    // fabs keeps the radius of a mirrored object positive: radius 0.5 under scale (2, -3) gives
    // 1.5.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::overlapsPoint(Vec2 worldPoint) const {
    return !collapsed() && distance(worldCentre(), worldPoint) <= worldRadius();
}

bool CircleCollider2D::overlapsCircle(Vec2 centre, float r) const {
    return !collapsed() && distance(worldCentre(), centre) <= worldRadius() + r;
}

float CircleCollider2D::distanceTo(Vec2 p) const {
    if (collapsed()) return std::numeric_limits<float>::infinity();
    // Inside the circle the difference is negative and becomes 0; a point 4 from the centre of a
    // circle of radius 1.5 gives 2.5.
    return std::max(0.f, distance(worldCentre(), p) - worldRadius());
}

}  // namespace tn
