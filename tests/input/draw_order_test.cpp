// What is drawn on top is what a tap hits: sprites, colliders and world-space canvases share the
// render list's one order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/scripted_input.h"
#include "engine/input/input_system.h"
#include "engine/render/sprite_renderer.h"
#include "input/pointer_probe.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Screen points of the Stacked scene (72 pixels per world unit, origin at 640, 360).
constexpr Vec2 kPair{352, 360};   // A and B, one over the other
constexpr Vec2 kBoard{928, 360};  // the note on the world-space canvas, the pin over it

class DrawOrderTest : public ::testing::Test {
protected:
    DrawOrderTest() : backend(options()), touch(backend) {
        registerPointerProbe(world());
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Stacked", &error)) << error;
    }
    static HeadlessOptions options() {
        HeadlessOptions o = testOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("input")};
        return o;
    }
    World& world() { return backend.world(); }
    SceneObject& at(const char* name) { return *world().findByName(name); }

    // The last of `names` in the frame's render list: the one a player sees on top.
    std::string drawnOnTop(const std::vector<std::string>& names) {
        backend.stepFrames(1);
        std::string top;
        for (const DrawItem& item : backend.renderList().items())
            if (item.source &&
                std::find(names.begin(), names.end(), item.source->name()) != names.end())
                top = item.source->name();
        return top;
    }
    // The label of the probe the tap reached.
    std::string tapped(Vec2 at) {
        const size_t mark = world().log().total();
        touch.tap(at);
        const auto lines = world().log().since(mark);
        return lines.empty() ? "" : lines.back().text;
    }

    HeadlessBackend backend;
    ScriptedInput touch;
};

struct PairCase {
    const char* name;
    void (*arrange)(World&);
    const char* onTop;
};

class TwoSpritesOnOneLayerAndOrder : public DrawOrderTest,
                                     public ::testing::WithParamInterface<PairCase> {};

TEST_P(TwoSpritesOnOneLayerAndOrder, TheTapGoesToTheOneDrawnOnTop) {
    GetParam().arrange(world());
    EXPECT_EQ(drawnOnTop({"A", "B"}), GetParam().onTop);
    EXPECT_EQ(tapped(kPair), std::string(GetParam().onTop) + ":tap");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoSpritesOnOneLayerAndOrder,
    ::testing::Values(
        PairCase{"TheLaterInTheScene", [](World&) {}, "B"},
        // B moves under an object that comes before A: A is now later in the scene, though its
        // collider was made first.
        PairCase{"AfterARe-parent",
                 [](World& w) { w.findByName("B")->setParent(w.findByName("Holder")); }, "A"},
        PairCase{"TheNearerTheCamera",
                 [](World& w) {
                     w.findByName("A")->setLocalPosition({-4, 0, -1});
                 },
                 "A"}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

TEST_F(DrawOrderTest, AWorldSpaceCanvasLiesAmongTheSpritesForTapsAsForDrawing) {
    EXPECT_EQ(drawnOnTop({"Note", "Pin"}), "Pin") << "the pin's layer is above the canvas's";
    EXPECT_EQ(tapped(kBoard), "pin:tap");

    SpriteRenderer& pin = *at("Pin").get<SpriteRenderer>();
    ASSERT_TRUE(pin.setSortingLayer("Default"));
    pin.sortingOrder = -1;
    EXPECT_EQ(drawnOnTop({"Note", "Pin"}), "Note");
    EXPECT_EQ(tapped(kBoard), "note:tap");
}

}  // namespace
}  // namespace tn::test
