// Cleaning tools: picked out of their bays, dropped on dirt, wiping what is in reach.

#include "engine/ui/image.h"
#include "room/room_fixture.h"

namespace tn::test {
namespace {

class ToolTest : public RoomTest {
protected:
    // Drags the tool from its bay so that it lets go exactly over `target`.
    void wipe(CleaningTool& t, Vec3 target) { dragTo(t.object(), target); }
    bool inactiveShown(int no) {
        SceneObject* marker = world().find("ToolBar/Bay" + std::to_string(no) + "/toolInactive");
        return marker && marker->get<Image>()->enabled();
    }
};

TEST_F(ToolTest, OneSpongeDropWipesBothStainsInReachAndFliesToTheLast) {
    CleaningTool& sponge = tool(3);
    Item& stainA = itemOn("A14");
    Item& stainB = itemOn("A15");
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 2);
    const Vec3 between = (stainA.object().position() + stainB.object().position()) * 0.5f;
    wipe(sponge, between);
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 0);
    EXPECT_TRUE(sponge.usedUp());
    EXPECT_EQ(CleaningTool::activeToolNo, 3);
    backend.stepSeconds(0.2f);
    const Vec3 last = stainB.object().position();
    EXPECT_NEAR(sponge.object().position().x, last.x, 1e-3) << "it cleans on the stain found last";
    EXPECT_NEAR(sponge.object().position().y, last.y, 1e-3);
    settle(3.f);
    EXPECT_EQ(tasks(), 2);
    EXPECT_EQ(world().findByName("Stain"), nullptr);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(sponge.object().position().x, sponge.homePosition().x, 1e-4);
    EXPECT_TRUE(inactiveShown(3));
}

TEST_F(ToolTest, DirtThatIsAlreadyFadingIsNotWipedAgain) {
    CleaningTool& sponge = tool(3);
    RoomScene::ToolActionsLeft[2] = 5;  // as if more stains waited elsewhere in the room
    const Vec3 between =
        (itemOn("A14").object().position() + itemOn("A15").object().position()) * 0.5f;
    wipe(sponge, between);
    settle(1.45f);  // home again; both stains are still fading
    ASSERT_EQ(CleaningTool::activeToolNo, 0);
    ASSERT_NE(world().findByName("Stain"), nullptr);
    wipe(sponge, between);
    EXPECT_TRUE(errorSounds()) << "a fading stain no longer takes a stroke";
    settle(3.f);
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 3);
    EXPECT_EQ(tasks(), 2);
}

TEST_F(ToolTest, AUsedUpToolCannotBePickedUpAgain) {
    CleaningTool& sponge = tool(3);
    wipe(sponge, (itemOn("A14").object().position() + itemOn("A15").object().position()) * 0.5f);
    settle(3.f);
    ASSERT_TRUE(sponge.usedUp());
    dragTo(sponge.object(), Vec3{0.f, 0.f, 0.f});
    EXPECT_FALSE(toolClickSounds());
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(sponge.object().position().x, sponge.homePosition().x, 1e-4);
}

TEST_F(ToolTest, TheWrongToolPlaysTheErrorSoundAndLeavesTheDirt) {
    CleaningTool& sponge = tool(3);
    Item& cobweb = itemOn("A13");
    wipe(sponge, cobweb.object().position());
    EXPECT_TRUE(errorSounds());
    settle(2.f);
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 2);
    EXPECT_FALSE(sponge.usedUp());
    EXPECT_NE(world().findByName("Cobweb"), nullptr);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

TEST_F(ToolTest, ToolsCleanBesideTheDirtByType) {
    CleaningTool& duster = tool(1);
    Item& cobweb = itemOn("A13");
    const Vec3 web = cobweb.object().position();
    wipe(duster, web);
    backend.stepSeconds(0.2f);
    EXPECT_NEAR(duster.object().position().x, web.x - 0.2f, 1e-3) << "the duster works left of it";
    EXPECT_NEAR(duster.object().position().y, web.y, 1e-3);
    settle(3.f);
    EXPECT_EQ(tasks(), 1);
    EXPECT_TRUE(duster.usedUp());
}

TEST_F(ToolTest, ABrushWithNoDirtInTheRoomAlwaysMissesAndIsNeverUsedUp) {
    CleaningTool& brush = tool(2);
    EXPECT_EQ(RoomScene::ToolActionsLeft[1], 0);
    wipe(brush, itemOn("A13").object().position());
    EXPECT_TRUE(errorSounds());
    settle(2.f);
    EXPECT_FALSE(brush.usedUp());
    EXPECT_FALSE(inactiveShown(2));
}

TEST_F(ToolTest, OnlyOneToolIsOutAtATimeAndItemsWaitForIt) {
    CleaningTool& duster = tool(1);
    CleaningTool& brush = tool(2);
    const Vec2 from = screenOf(duster.object());
    input.press(from);
    input.move(from + Vec2{14.f, 0.f});
    input.move(from + Vec2{-200.f, 0.f});
    EXPECT_EQ(CleaningTool::activeToolNo, 1);
    input.release();  // over nothing: it flies home
    dragTo(brush.object(), Vec3{0.f, 0.f, 0.f});
    EXPECT_NE(CleaningTool::activeToolNo, 2) << "the brush stays while the duster is out";
    input.tapAt(itemOn("A9").object());
    EXPECT_FALSE(itemOn("A9").taskCompleted()) << "items wait until the tool is home";
    settle(1.f);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    input.tapAt(itemOn("A9").object());
    EXPECT_TRUE(itemOn("A9").taskCompleted());
}

TEST_F(ToolTest, TimeRunningOutWithAToolInHandSendsItHome) {
    CleaningTool& duster = tool(1);
    const Vec2 from = screenOf(duster.object());
    input.press(from);
    input.move(from + Vec2{14.f, 0.f});
    input.move(screenOf(itemOn("A13").object().position()));
    GameData::bOutOfTime = true;
    backend.stepFrames(1);
    input.release();
    settle(2.f);
    EXPECT_EQ(RoomScene::ToolActionsLeft[0], 1);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(duster.object().position().x, duster.homePosition().x, 1e-4);
    EXPECT_NE(world().findByName("Cobweb"), nullptr);
}

}  // namespace
}  // namespace tn::test

namespace tn::test {
namespace {

TEST_F(ToolTest, DuringTheToolLessonOnlyTheDusterMovesAndItsStrokeAdvancesTheLesson) {
    Tutorial::bTutorial = true;
    GameData::TutorialShown = 0;
    Tutorial::TutorialPhase = 2;
    dragTo(tool(3).object(), itemOn("A14").object().position());
    EXPECT_EQ(CleaningTool::activeToolNo, 0) << "the sponge is not part of the lesson";
    EXPECT_FALSE(toolClickSounds());
    input.tapAt(itemOn("A9").object());
    EXPECT_FALSE(itemOn("A9").taskCompleted()) << "no taps outside the lesson";
    wipe(tool(1), itemOn("A13").object().position());
    EXPECT_EQ(Tutorial::TutorialPhase, 3);
    settle(3.f);
    EXPECT_EQ(tasks(), 1);
}

}  // namespace
}  // namespace tn::test

namespace tn::test {
namespace {

TEST_F(ToolTest, TheBayClipsItsToolExceptWhileTheToolFliesIn) {
    CleaningTool& duster = tool(1);
    const SceneObject* picture = duster.object().child(0);
    auto itemOf = [&]() -> const DrawItem* {
        for (const DrawItem& d : backend.renderList().items())
            if (d.source == picture) return &d;
        return nullptr;
    };
    backend.stepFrames(1);
    ASSERT_NE(itemOf(), nullptr);
    EXPECT_TRUE(itemOf()->clipped);
    const Vec2 bay = screenOf(at("ToolBar/Bay1/Tool01Mask"));
    EXPECT_LE(itemOf()->clipMin.x, bay.x);
    EXPECT_GE(itemOf()->clipMax.x, bay.x);
    dragTo(duster.object(), Vec3{0.f, 0.f, 0.f});  // over nothing: it flies home
    backend.stepFrames(3);
    EXPECT_FALSE(itemOf()->clipped) << "flying in over the room";
    settle(1.f);
    EXPECT_TRUE(itemOf()->clipped);
}

}  // namespace
}  // namespace tn::test
