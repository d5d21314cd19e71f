// Collider shapes under their object's world transform.

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// One row of the box table. The scales, position and rotation (in degrees) are local, size and
// offset are the collider's own values before any scaling, and point is in world space.
struct BoxCase {
    const char* what;
    Vec3 parentScale;
    Vec3 position;
    float rotation;
    Vec3 scale;
    Vec2 size;
    Vec2 offset;
    Vec2 point;
    bool inside;
};

class ColliderShapeTest : public ::testing::Test {
protected:
    ColliderShapeTest() : backend(testOptions(testData("physics"))) {}
    // Adds a new parent and child on each call; earlier pairs stay in the world. The parent gets
    // only a scale, so that scale also stretches the child's position: {1, 0, 0} under a scale of
    // 3 lands at world x = 3.
    SceneObject& object(Vec3 position, float rotation, Vec3 scale, Vec3 parentScale = {1, 1, 1}) {
        SceneObject& parent = backend.world().createObject("Parent");
        parent.setLocalScale(parentScale);
        SceneObject& o = backend.world().createObject("Thing", &parent);
        o.setLocalPosition(position);
        o.setLocalRotation(rotation);
        o.setLocalScale(scale);
        return o;
    }
    HeadlessBackend backend;
};

TEST_F(ColliderShapeTest, BoxesFollowScaleRotationOffsetAndParents) {
    // Points sit close to an edge so that a wrong transform flips the answer. At 45 degrees, {0.6,
    // 0.6} lies 0.85 along the long axis, within its half-length of 1, while {0.9, 0} lies 0.64
    // off that axis, past the half-width of 0.1. Under the parent scale the box spans 1.5 to 4.5,
    // so 4.4 is inside. A zero scale on either axis must give no hit, even at the centre.
    const BoxCase cases[] = {
        {"scaled wide", {1, 1, 1}, {}, 0, {2, 1, 1}, {1, 1}, {}, {0.95f, 0}, true},
        {"scaled wide, not tall", {1, 1, 1}, {}, 0, {2, 1, 1}, {1, 1}, {}, {0, 0.55f}, false},
        {"turned 45: along the diagonal",
         {1, 1, 1},
         {},
         45,
         {1, 1, 1},
         {2, 0.2f},
         {},
         {0.6f, 0.6f},
         true},
        {"turned 45: off the diagonal",
         {1, 1, 1},
         {},
         45,
         {1, 1, 1},
         {2, 0.2f},
         {},
         {0.9f, 0},
         false},
        {"offset turns with the object",
         {1, 1, 1},
         {},
         90,
         {1, 1, 1},
         {0.5f, 0.5f},
         {1, 0},
         {0, 1},
         true},
        {"offset not left unturned",
         {1, 1, 1},
         {},
         90,
         {1, 1, 1},
         {0.5f, 0.5f},
         {1, 0},
         {1, 0},
         false},
        {"parent scale", {3, 3, 1}, {1, 0, 0}, 0, {1, 1, 1}, {1, 1}, {}, {4.4f, 0}, true},
        {"mirrored offset", {1, 1, 1}, {}, 0, {-1, 1, 1}, {0.5f, 0.5f}, {1, 0}, {-1, 0}, true},
        {"collapsed to nothing", {1, 1, 1}, {}, 0, {0, 1, 1}, {1, 1}, {}, {0.1f, 0}, false},
        {"collapsed: its centre", {1, 1, 1}, {}, 0, {1, 0, 1}, {1, 1}, {}, {0, 0}, false},
        {"collapsed: far along its line", {1, 1, 1}, {}, 0, {1, 0, 1}, {1, 1}, {}, {6, 0}, false},
        {"collapsed and turned", {1, 1, 1}, {}, 30, {0, 1, 1}, {1, 1}, {}, {0, 0}, false},
        {"collapsed by its parent", {1, 0, 1}, {}, 0, {1, 1, 1}, {1, 1}, {}, {0, 0}, false},
    };
    for (const BoxCase& c : cases) {
        SceneObject& o = object(c.position, c.rotation, c.scale, c.parentScale);
        BoxCollider2D* box = o.add<BoxCollider2D>();
        box->setSize(c.size);
        box->setOffset(c.offset);
        // Asks this box alone, so the boxes left by earlier rows cannot affect the result.
        EXPECT_EQ(box->overlapsPoint(c.point), c.inside) << c.what;
    }
}

TEST_F(ColliderShapeTest, ATurnedBoxMissesACircleNearItsBoundingBoxCorner) {
    BoxCollider2D* box = object({}, 45, {1, 1, 1}).add<BoxCollider2D>();
    box->setSize({2, 2});                                   // corners at distance 1.414 on the axes
    // The circle's left edge is at 1.4, just short of the corner at 1.414.
    EXPECT_TRUE(box->overlapsCircle({1.9f, 0}, 0.5f));      // reaches the corner
    // The turned box's face is 1 from the origin along this diagonal and the circle's centre is
    // 1.84 away, so the gap of 0.84 exceeds the radius.
    EXPECT_FALSE(box->overlapsCircle({1.3f, 1.3f}, 0.5f));  // inside the bounding box only
    // The nearest edge is 1 away, so a test of edge distance alone would miss this.
    EXPECT_TRUE(box->overlapsCircle({0, 0}, 0.01f));        // centre inside
}

TEST_F(ColliderShapeTest, ACollapsedColliderOverlapsNothing) {
    BoxCollider2D* box = object({}, 0, {1, 0, 1}).add<BoxCollider2D>();
    // Only x is flattened. The larger scale is still 1, so the radius does not shrink to zero and
    // the collapse has to be detected separately.
    CircleCollider2D* circle = object({}, 0, {0, 1, 1}).add<CircleCollider2D>();
    EXPECT_FALSE(box->overlapsCircle({0, 0}, 0.5f));
    EXPECT_FALSE(circle->overlapsPoint({0, 0}));
    EXPECT_FALSE(circle->overlapsCircle({0, 0}, 0.5f));
}

TEST_F(ColliderShapeTest, ACircleTakesTheLargerScaleAndItsOffsetMoves) {
    CircleCollider2D* circle = object({2, 0, 0}, 0, {1, 3, 1}).add<CircleCollider2D>();
    circle->setRadius(0.5f);
    circle->setOffset({0, 0.5f});  // 1.5 up after the scale
    // The larger scale, 3, gives 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(circle->worldRadius(), 1.5f);
    EXPECT_EQ(circle->worldCentre(), (Vec2{2, 1.5f}));
    // 1.4 from the centre is inside the radius of 1.5; the next point, 1.6 away, is outside.
    EXPECT_TRUE(circle->overlapsPoint({3.4f, 1.5f}));
    EXPECT_FALSE(circle->overlapsPoint({2, -0.1f}));
    // The centres are 2 apart, exactly the sum of the radii, so touching counts as overlap; at 2.1
    // it no longer does.
    EXPECT_TRUE(circle->overlapsCircle({2, -0.5f}, 0.5f));
    EXPECT_FALSE(circle->overlapsCircle({2, -0.6f}, 0.5f));
}

}  // namespace
}  // namespace tn::test
