// Tapping items: turning pictures straight, the gates that refuse input, and the last task.

#include "room/room_fixture.h"

namespace tn::test {
namespace {

TEST_F(RoomTest, ATappedPictureTurnsStraightOnceAndClicks) {
    Item& picture = itemOn("A9");
    EXPECT_NEAR(picture.object().rotation(), 30.f, 1e-3);
    input.tapAt(picture.object());
    EXPECT_TRUE(toolClickSounds());
    EXPECT_TRUE(picture.taskCompleted());
    input.tapAt(picture.object());  // again while it turns
    settle(1.f);
    EXPECT_NEAR(picture.object().rotation(), 0.01f, 1e-3);
    EXPECT_EQ(tasks(), 1);
    input.tapAt(picture.object());
    settle(1.f);
    EXPECT_EQ(tasks(), 1) << "a second tap does nothing";
}

TEST_F(RoomTest, ADragOnATappableItemClicksButMovesNothing) {
    Item& picture = itemOn("A9");
    const Vec3 before = picture.object().position();
    const Vec2 from = screenOf(picture.object());
    input.drag(from, from + Vec2{120.f, 0.f}, 4);
    EXPECT_TRUE(toolClickSounds());
    EXPECT_EQ(picture.object().position(), before);
    EXPECT_FALSE(picture.taskCompleted());
}

struct Gate {
    const char* name;
    void (*close)();
};

class ClosedGate : public RoomTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(ClosedGate, RefusesTapsAndDragsSilently) {
    GetParam().close();
    Item& picture = itemOn("A9");
    Item& vase = itemOn("A1");
    input.tapAt(picture.object());
    dragTo(vase.object(), anchor("E1").position());
    EXPECT_FALSE(toolClickSounds());
    settle(1.f);
    EXPECT_FALSE(picture.taskCompleted());
    EXPECT_FALSE(vase.taskCompleted());
    EXPECT_EQ(vase.object().position(), vase.StartPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, ClosedGate,
    ::testing::Values(Gate{"Paused", [] { RoomScene::bPause = true; }},
                      Gate{"PopUpOpen", [] { MenuManager::activeMenu = "PopUpPause"; }},
                      Gate{"ToolInHand", [] { CleaningTool::activeToolNo = 2; }},
                      Gate{"OutOfTime", [] { GameData::bOutOfTime = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomTest, TheLastOpenTaskPausesPlayTheMomentItsTidyingStarts) {
    GameData::TotalTasks = GameData::CompletedTasks + 1;
    input.tapAt(itemOn("A9").object());
    EXPECT_TRUE(RoomScene::bPause);
    Item& other = itemOn("A17");
    input.tapAt(other.object());
    settle(1.f);
    EXPECT_FALSE(other.taskCompleted()) << "no other input once the last task is under way";
    EXPECT_EQ(tasks(), 1);
}

}  // namespace
}  // namespace tn::test
