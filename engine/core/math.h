#pragma once
// Small value types of the runtime: vectors, colours and the 2D affine transform.

#include <algorithm>
#include <cmath>

namespace tn {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

struct Vec2 {
    float x = 0.f, y = 0.f;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison of the floats, with no tolerance for rounding.
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    // The default z lets a Vec3 be written as {x, y}, lying at depth 0.
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr Vec2 xy() const { return {x, y}; }
};

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// Linear interpolation from a towards b by t, with t clamped to 0..1.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
// With t outside 0..1 the result runs past the ends: t = 2 gives the point as far beyond b as b is
// from a.
inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Turn about the screen axis: the normalised linear interpolation of the two orientations,
// taking the shorter way. Angles in degrees.
inline float nlerpAngle(float fromDeg, float toDeg, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Half angles, as in a quaternion about one axis: each orientation becomes the pair (cos, sin)
    // of half its angle.
    const float ha = fromDeg * kDegToRad * 0.5f, hb = toDeg * kDegToRad * 0.5f;
    float ca = std::cos(ha), sa = std::sin(ha), cb = std::cos(hb), sb = std::sin(hb);
    // A pair and its negative stand for the same orientation. A negative dot product means the
    // long way round, so one pair is flipped. From 350 to 10 degrees the halves are 175 and 5, the
    // product is negative, and the halfway result is a full turn, the same as 0, instead of 180.
    if (ca * cb + sa * sb < 0.f) {
        cb = -cb;
        sb = -sb;
    }
    const float c = ca + (cb - ca) * t, s = sa + (sb - sa) * t;
    // The pair needs no scaling to length 1, since atan2 uses just the ratio and signs. The result
    // lies within -360..360 and may differ from the input angles by a whole turn.
    return 2.f * std::atan2(s, c) * kRadToDeg;
}

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    friend constexpr bool operator==(Color, Color) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

// Affine transform of the plane plus an independent depth axis:
// (x, y) -> m * (x, y) + t, z -> sz * z + tz.
struct Affine {
    // The columns are the images of the axes: (m00, m10) for x and (m01, m11) for y. The brace
    // lists below fill the fields by position, so their order must not change.
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    float tx = 0, ty = 0;
    float sz = 1, tz = 0;

    static Affine fromTRS(Vec3 pos, float rotDeg, Vec3 scale) {
        const float c = std::cos(rotDeg * kDegToRad), s = std::sin(rotDeg * kDegToRad);
        return {c * scale.x, -s * scale.y, s * scale.x, c * scale.y, pos.x, pos.y, scale.z, pos.z};
    }
    Vec3 apply(Vec3 p) const {
        return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz};
    }
    Vec3 applyVector(Vec3 v) const {
        return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y, sz * v.z};
    }
    friend Affine operator*(const Affine& a, const Affine& b) {
        return {a.m00 * b.m00 + a.m01 * b.m10,
                a.m00 * b.m01 + a.m01 * b.m11,
                a.m10 * b.m00 + a.m11 * b.m10,
                a.m10 * b.m01 + a.m11 * b.m11,
                a.m00 * b.tx + a.m01 * b.ty + a.tx,
                a.m10 * b.tx + a.m11 * b.ty + a.ty,
                a.sz * b.sz,
                a.sz * b.tz + a.tz};
    }
    float determinant() const { return m00 * m11 - m01 * m10; }
    // The plane is squashed onto a line or a point (a scale of 0 on either axis): nothing
    // drawn through this transform has an area.
    bool collapsed() const { return std::fabs(determinant()) < 1e-20f; }
    // Inverse; a collapsed axis (scale 0) is treated as a tiny scale so the result stays finite.
    Affine inverse() const {
        float det = determinant();
        if (collapsed()) det = det < 0 ? -1e-20f : 1e-20f;
        const float i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
        const float isz = std::fabs(sz) < 1e-20f ? 1e20f : 1.f / sz;
        return {i00, i01, i10, i11, -(i00 * tx + i01 * ty), -(i10 * tx + i11 * ty), isz, -tz * isz};
    }
    float rotationDeg() const { return std::atan2(m10, m00) * kRadToDeg; }
    Vec3 scale() const {
        const float sx = std::sqrt(m00 * m00 + m10 * m10);
        const float sy = sx > 0 ? determinant() / sx : std::sqrt(m01 * m01 + m11 * m11);
        return {sx, sy, sz};
    }
};

}  // namespace tn
