/*
 * Geometry for comparing colliders and pictures: axis-aligned boxes that can be empty, and convex
 * outlines as lists of corners. Colliders become a box in their own space or an outline in the
 * space of a given transform; the outline tests then work on the corners alone. A collider that is
 * neither box nor circle gives an empty result, which the outline tests take as no shape.
 */
#include "tools/content_check/footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider2d.h"

namespace tn::content {

// The size's sign is dropped so min never passes max: centre (1, 2) with size (-4, 2) gives (-1,
// 1) to (3, 3).
Box Box::around(Vec2 centre, Vec2 size) {
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    return {centre - half, centre + half};
}

void Box::add(Vec2 p) {
    // An empty box has no corners worth comparing with, so the first point becomes both.
    if (empty()) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void Box::add(const Box& b) {
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

Box Box::intersect(const Box& b) const {
    if (empty() || b.empty()) return {};
    const Box out{{std::max(min.x, b.min.x), std::max(min.y, b.min.y)},
                  {std::min(max.x, b.max.x), std::min(max.y, b.max.y)}};
    // Boxes that lie apart leave crossed corners, such as x from 3 to 2 for 0..2 and 3..5; those
    // are swapped for a plain empty box.
    return out.empty() ? Box{} : out;
}

Box Box::grown(float by) const {
    return empty() ? *this : Box{{min.x - by, min.y - by}, {max.x + by, max.y + by}};
}

// Shared edges count as contained; an empty box neither contains nor is contained.
bool Box::contains(const Box& b) const {
    return !empty() && !b.empty() && b.min.x >= min.x && b.min.y >= min.y && b.max.x <= max.x &&
           b.max.y <= max.y;
}

Box colliderBox(const Collider2D& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider))
        return Box::around(box->offset(), box->size());
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        // Radius 1 gives a side of about 1.77, a little less than the diameter of 2.
        const float side = circle->radius() * std::sqrt(kPi);  // the square of the same area
        return Box::around(circle->offset(), {side, side});
    }
    return {};
}

std::vector<Vec2> colliderOutline(const Collider2D& collider, const Affine& toSpace) {
    std::vector<Vec2> local;
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vec2 h = box->size() * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.f;
            local.push_back({circle->radius() * std::cos(a), circle->radius() * std::sin(a)});
        }
    }
    std::vector<Vec2> out;
    for (const Vec2 p : local) {
        // The offset is added before the transform, so it turns and scales with the object.
        const Vec3 w =
            toSpace.apply(Vec3{p.x + collider.offset().x, p.y + collider.offset().y, 0.f});
        out.push_back(w.xy());
    }
    return out;
}

// For convex outlines only: a point with edges on both its left and right is outside. Corners may
// run either way round, so a mirroring transform does no harm, and a point on the border counts as
// inside.
bool insideOutline(const std::vector<Vec2>& outline, Vec2 point) {
    if (outline.size() < 3) return false;
    bool anyLeft = false, anyRight = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        anyLeft = anyLeft || cross > 0.f;
        anyRight = anyRight || cross < 0.f;
    }
    return !(anyLeft && anyRight);
}

// Projects both outlines on the normal of each edge and keeps the smallest overlap. Squares
// spanning x 0..2 and 1.5..3.5 at the same height give 0.5; with 3..5 the result is -1, a gap.
float overlapDepth(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 3 || b.size() < 3) return 0.f;
    float depth = std::numeric_limits<float>::max();
    const auto testEdges = [&](const std::vector<Vec2>& poly) {
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 edge = poly[(i + 1) % poly.size()] - poly[i];
            const float length = edge.length();
            // An edge without length has no normal, and dividing by it would spoil the axis.
            if (length <= 0.f) continue;
            const Vec2 axis{-edge.y / length, edge.x / length};
            float minA = std::numeric_limits<float>::max(), maxA = -minA;
            float minB = minA, maxB = -minA;
            for (const Vec2 p : a) {
                const float d = p.x * axis.x + p.y * axis.y;
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const Vec2 p : b) {
                const float d = p.x * axis.x + p.y * axis.y;
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            depth = std::min(depth, std::min(maxA, maxB) - std::max(minA, minB));
        }
    };
    // Both outlines must supply axes, since a gap may show only along a normal of one of them.
    testEdges(a);
    testEdges(b);
    return depth;
}

}  // namespace tn::content
