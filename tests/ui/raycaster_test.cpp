// What the interface reports under a point, topmost first.

#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_install.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Asks the interface what lies under a screen point and compares the names of the hit objects,
// topmost first. The tests switch groups, images and canvases on and off between two questions and
// run no frame in between, so an answer has to follow the current state of the scene. Where it
// matters, the input system is asked too, because it must agree with the raycaster.
class RaycasterTest : public UiTest {
protected:
    std::vector<std::string> hitsAt(Vec2 screen) {
        std::vector<PointerHit> hits;
        world().system<UiSystem>()->raycaster().raycast(world(), screen, hits);
        std::vector<std::string> names;
        for (const PointerHit& h : hits)
            names.push_back(h.object->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycasterTest, CanvasGroupsDecideWhetherTheBlockerTakesThePointer) {
    load("Menu");
    const Vec2 play = screenPosition(at("Canvas/Play"));
    EXPECT_EQ(hitsAt(play), (Names{"Label", "Play"}))
        << "not the background (no raycast target), not the blocker (group lets rays through)";

    // The blocker now comes first, but the objects beneath it are still listed.
    at("Canvas/BlockAll").get<CanvasGroup>()->blocksPointer = true;
    EXPECT_EQ(hitsAt(play), (Names{"BlockAll", "Label", "Play"}));
    EXPECT_EQ(world().system<InputSystem>()->hitAt(play), &at("Canvas/BlockAll"))
        << "the input router sees the blocker on top";

    // A group that lets rays through covers everything below it, the button too.
    at("Canvas/Play").add<CanvasGroup>()->blocksPointer = false;
    EXPECT_EQ(hitsAt(play), (Names{"BlockAll"}));
    // The blocker's image is off, so it is no longer hit, and the button's disabled group no
    // longer lets rays through.
    at("Canvas/BlockAll").get<Image>()->setEnabled(false);
    at("Canvas/Play").get<CanvasGroup>()->setEnabled(false);
    at("Play/Label").setActive(false);
    EXPECT_EQ(hitsAt(play), (Names{"Play"})) << "the label switched off";
    at("Canvas/Play").add<Image>();
    // The hits are counted per image, so one object with two images is listed twice.
    EXPECT_EQ(hitsAt(play), (Names{"Play", "Play"})) << "an image added in play is hit";
    at("Canvas/Play").get<CanvasGroup>()->setEnabled(true);
    // The group is back with blocksPointer still false, which takes out both images on the button.
    EXPECT_TRUE(hitsAt(play).empty());
    EXPECT_TRUE(hitsAt({-5, -5}).empty()) << "off the screen";
}

TEST_F(RaycasterTest, OverlaysLieAboveWorldSpaceAndLaterAndHigherOrderAbove) {
    load("ToolBar");
    const Vec2 bay = screenPosition(at("ToolBar/Bay"));
    EXPECT_EQ(hitsAt(bay), (Names{"High", "Low", "Panel", "Bay"}));

    at("Popups").get<Canvas>()->sortingOrder = 5;
    // Raising the order of "Popups" brings "Panel" to the front; the others keep their order among
    // themselves.
    EXPECT_EQ(hitsAt(bay), (Names{"Panel", "High", "Low", "Bay"}));

    at("Hud").setActive(false);
    at("Popups").setActive(false);
    EXPECT_EQ(hitsAt(bay), (Names{"Bay"}));
    // Half of 72 is 36, so 40 pixels from the centre is just outside.
    EXPECT_TRUE(hitsAt(bay + Vec2{40, 0}).empty()) << "the bay is 72 pixels wide";
    EXPECT_EQ(world().system<InputSystem>()->screenPositionOf(at("ToolBar/Bay")).x, bay.x);
}

}  // namespace
}  // namespace tn::test
