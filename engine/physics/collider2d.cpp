#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"

namespace tn {

namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return distance(p, a + ab * t);
}

// Inside or on the edge of a convex quadrilateral given in either winding.
bool insideQuad(const std::array<Vec2, 4>& q, Vec2 p) {
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float c = cross(q[(i + 1) % 4] - q[i], p - q[i]);
        anyPositive |= c > 1e-6f;
        anyNegative |= c < -1e-6f;
    }
    return !(anyPositive && anyNegative);
}

}  // namespace

void Collider2D::describe(ClassBuilder<Collider2D>& c) {
    c.field("offset", &Collider2D::offset);
}

bool Collider2D::collapsed() const {
    return object().localToWorld().collapsed();
}

Vec2 Collider2D::worldCentre() const {
    return object().localToWorld().apply(Vec3{offset.x, offset.y, 0.f}).xy();
}

void BoxCollider2D::describe(ClassBuilder<BoxCollider2D>& c) {
    c.field("size", &BoxCollider2D::size);
}

std::array<Vec2, 4> BoxCollider2D::worldCorners() const {
    const Affine m = object().localToWorld();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const auto at = [&](float x, float y) {
        return m.apply(Vec3{offset.x + x, offset.y + y, 0.f}).xy();
    };
    return {at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)};
}

bool BoxCollider2D::overlapsPoint(Vec2 worldPoint) const {
    return !collapsed() && insideQuad(worldCorners(), worldPoint);
}

bool BoxCollider2D::overlapsCircle(Vec2 centre, float r) const {
    if (collapsed()) return false;
    const std::array<Vec2, 4> q = worldCorners();
    if (insideQuad(q, centre)) return true;
    for (size_t i = 0; i < 4; ++i)
        if (distanceToSegment(centre, q[i], q[(i + 1) % 4]) <= r) return true;
    return false;
}

void CircleCollider2D::describe(ClassBuilder<CircleCollider2D>& c) {
    c.field("radius", &CircleCollider2D::radius);
}

float CircleCollider2D::worldRadius() const {
    const Vec3 s = object().worldScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::overlapsPoint(Vec2 worldPoint) const {
    return !collapsed() && distance(worldCentre(), worldPoint) <= worldRadius();
}

bool CircleCollider2D::overlapsCircle(Vec2 centre, float r) const {
    return !collapsed() && distance(worldCentre(), centre) <= worldRadius() + r;
}

}  // namespace tn
