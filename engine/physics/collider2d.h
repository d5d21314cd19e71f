#pragma once
// 2D colliders: the shapes that taps, drags and overlap queries test against.
// A collider follows its object's world transform (position, rotation and scale, parents
// included). It takes part in queries while it is enabled and its object is active; its
// physics layer is the object's layer(). Data fields: "offset" (local units) and the shape's
// size ("size" of a box, "radius" of a circle), plus the component's "enabled".

#include <array>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class Collider2D : public Component {
public:
    static void describe(ClassBuilder<Collider2D>& c);

    // Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // World-space tests; touching counts as overlapping. A collider squashed flat by its world
    // transform (a scale of 0 on either axis) overlaps nothing.
    virtual bool overlapsPoint(Vec2 worldPoint) const = 0;
    virtual bool overlapsCircle(Vec2 centre, float radius) const = 0;
    // How far the point lies from the shape, in world units: 0 on or inside it, infinity for a
    // squashed one.
    virtual float distanceTo(Vec2 worldPoint) const = 0;
    // Centre of the shape in world space.
    Vec2 worldCentre() const;
    // A box in world space outside which the shape overlaps no point (overlapsPoint is false
    // there, tolerances included): false when the shape cannot tell, and it must be tested
    // everywhere. An empty box (min above max) for a shape that overlaps nothing.
    virtual bool worldBounds(Vec2& /*min*/, Vec2& /*max*/) const { return false; }

protected:
    bool collapsed() const;
    // The shape was written: what keeps shapes' world boxes (ColliderBounds) looks again.
    void shapeChanged() const;

private:
    Vec2 offset_;
};

class BoxCollider2D : public Collider2D {
public:
    static void describe(ClassBuilder<BoxCollider2D>& c);

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    bool overlapsPoint(Vec2 worldPoint) const override;
    bool overlapsCircle(Vec2 centre, float radius) const override;
    float distanceTo(Vec2 worldPoint) const override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    // The four corners in world space, counter-clockwise when the transform does not mirror.
    std::array<Vec2, 4> worldCorners() const;

private:
    Vec2 size_{1.f, 1.f};
};

// Under a non-uniform scale the circle keeps its shape, with the larger of the two scales.
class CircleCollider2D : public Collider2D {
public:
    static void describe(ClassBuilder<CircleCollider2D>& c);

    float radius() const { return radius_; }
    void setRadius(float radius);

    bool overlapsPoint(Vec2 worldPoint) const override;
    bool overlapsCircle(Vec2 centre, float radius) const override;
    float distanceTo(Vec2 worldPoint) const override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    float worldRadius() const;

private:
    float radius_ = 0.5f;
};

}  // namespace tn
