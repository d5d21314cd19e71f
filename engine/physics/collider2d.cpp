#include "engine/physics/collider2d.h"

#include <cmath>
#include <limits>

#include "engine/core/field_codec.h"
#include "engine/core/quad.h"
#include "engine/core/scene_object.h"

namespace tn {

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

float BoxCollider2D::distanceTo(Vec2 p) const {
    if (collapsed()) return std::numeric_limits<float>::infinity();
    return distanceToQuad(worldCorners(), p);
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

float CircleCollider2D::distanceTo(Vec2 p) const {
    if (collapsed()) return std::numeric_limits<float>::infinity();
    return std::max(0.f, distance(worldCentre(), p) - worldRadius());
}

}  // namespace tn
