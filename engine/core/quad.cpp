/*
 * Measures how far a point lies from a segment or a convex quadrilateral. distanceToQuad needs
 * insideQuad first, since the edges alone would give an inner point a distance above 0.
 */
#include "engine/core/quad.h"

#include <limits>

namespace tn {

namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = dot(ab, ab);
    // A zero-length segment takes t = 0, avoiding 0/0. From (0,0) to (10,0), the point (13,4)
    // gives 1.3, clamped to 1: distance 5.
    const float t = len2 > 0.f ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return distance(p, a + ab * t);
}

bool insideQuad(const std::array<Vec2, 4>& q, Vec2 p) {
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float c = cross(q[(i + 1) % 4] - q[i], p - q[i]);
        anyPositive |= c > 1e-6f;
        anyNegative |= c < -1e-6f;
    }
    return !(anyPositive && anyNegative);
}

float distanceToQuad(const std::array<Vec2, 4>& q, Vec2 p) {
    if (insideQuad(q, p)) return 0.f;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < 4; ++i)
        nearest = std::min(nearest, distanceToSegment(p, q[i], q[(i + 1) % 4]));
    return nearest;
}

}  // namespace tn
