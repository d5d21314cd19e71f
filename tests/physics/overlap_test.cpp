// Overlap queries over colliders loaded from a scene: layers, order, enabled and active.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/overlap.h"
#include "engine/physics/physics_layers.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets its own world loaded from the Overlap scene, so a collider disabled or moved to
// another layer in one test does not affect the next.
class OverlapTest : public ::testing::Test {
protected:
    OverlapTest() : backend(testOptions(testData("physics"))) {
        std::string error;
        // A fatal assertion cannot be used in a constructor, so a failed load is reported here and
        // the test body still runs.
        EXPECT_TRUE(world().loadSceneNow("Overlap", &error)) << error;
    }
    World& world() { return backend.world(); }
    // Keeps the order of the query result, which lets ElementsAre check the order as well as the
    // members.
    std::vector<std::string> names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (const Collider2D* c : found)
            out.push_back(c->object().name());
        return out;
    }
    std::vector<std::string> circle(Vec2 centre, float radius, LayerMask mask) {
        return names(overlapCircleAll(world(), centre, radius, mask));
    }

    HeadlessBackend backend;
};

TEST_F(OverlapTest, ACircleFindsTheMaskedLayersInCreationOrder) {
    const LayerMask trash = LayerMask::named(world(), "Trash");
    const LayerMask dirt = LayerMask::named(world(), {"Trash", "Tool1Interact"});
    // BinB's edge is exactly 0.5 away: touching counts. Disabled and inactive colliders do not.
    EXPECT_THAT(circle({0, 0}, 0.5f, trash), ElementsAre("BinA", "BinB"));
    // The stains come between the bins, so the result is one list in creation order and not one
    // group per layer.
    EXPECT_THAT(circle({0, 0}, 0.75f, dirt), ElementsAre("BinA", "Stain1", "BinB", "Stain2"));
    // Even ten times the first radius finds nothing under this mask: reach does not make up for a
    // layer that gives no match.
    EXPECT_THAT(circle({0, 0}, 5.f, LayerMask::named(world(), "Tool2Interact")), IsEmpty());
    EXPECT_THAT(circle({0, 0}, 0.1f, LayerMask::everything()), ElementsAre("BinA", "Rug"));
}

TEST_F(OverlapTest, QueriesFollowRuntimeChangesOfEnabledActiveAndLayer) {
    const LayerMask trash = LayerMask::named(world(), "Trash");
    world().find("BinA")->get<Collider2D>()->setEnabled(false);
    SceneObject* hidden = nullptr;
    // Hidden is still inactive at this point, so the walk has to visit inactive objects too for
    // the pointer to be set.
    world().forEachObject([&](SceneObject& o) {
        if (o.name() == "Hidden") hidden = &o;
    });
    hidden->setActive(true);
    // Layers are set by index, and the index of a name is looked up in this world's own layer
    // table.
    world().find("Rug")->setLayer(PhysicsLayers::of(world()).index("Trash"));
    // BinA is gone, and the two newcomers take their places by creation order, not by when they
    // began to match.
    EXPECT_THAT(circle({0, 0}, 0.5f, trash), ElementsAre("BinB", "Hidden", "Rug"));
}

TEST_F(OverlapTest, PointQueriesUseTheSameRules) {
    // With no mask given, colliders of different layers are found together.
    EXPECT_THAT(names(overlapPointAll(world(), {0.1f, 0})), ElementsAre("BinA", "Rug"));
    // Stain1 and Rug both cover this point. The mask decides which one is returned, and a mask
    // matching neither gives a null pointer.
    EXPECT_EQ(overlapPoint(world(), {0.7f, 0}, LayerMask::named(world(), "Tool1Interact"))
                  ->object()
                  .name(),
              "Stain1");
    EXPECT_EQ(overlapPoint(world(), {0.7f, 0}, LayerMask::named(world(), "Trash")), nullptr);
    EXPECT_EQ(overlapPoint(world(), {-0.3f, 0})->object().name(), "BinA") << "Rug is offset";
    EXPECT_EQ(
        overlapPoint(world(), {0.7f, 0}, LayerMask::named(world(), "Default"))->object().name(),
        "Rug");
}

TEST_F(OverlapTest, AnUnknownLayerNameIsLoggedAndAddsNothing) {
    const LayerMask mask = LayerMask::named(world(), {"Trash", "Tool9Interact"});
    EXPECT_TRUE(mask.contains(PhysicsLayers::of(world()).index("Trash")));
    // Equal bits show that the unknown name neither set a stray layer nor spoiled the known one
    // beside it.
    EXPECT_EQ(mask.bits(), LayerMask::named(world(), "Trash").bits());
    EXPECT_TRUE(world().log().contains(
        "physics layer 'Tool9Interact' is not in settings/physics_layers.json"));
}

}  // namespace
}  // namespace tn::test
