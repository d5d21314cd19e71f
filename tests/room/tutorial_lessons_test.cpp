// While the tutorial runs, items answer only the gesture of the lesson under way, and that
// gesture moves the lesson on. The test room's "Lessons" object names the taught items: the
// pillow for the tap lesson, the vase for the drag lesson.

#include "room/room_fixture.h"

namespace tn::test {
namespace {

class LessonTest : public RoomTest {
protected:
    LessonTest() {
        Tutorial::Instance = at("Lessons").get<Tutorial>();
        Tutorial::bTutorial = true;
        GameData::TutorialShown = 0;
    }
};

TEST_F(LessonTest, TheTapLessonTakesOnlyATapOnItsItemAndMovesOn) {
    Tutorial::TutorialPhase = 3;
    tapOn(itemOn("A22").object());
    EXPECT_EQ(Tutorial::TutorialPhase, 3) << "not this lesson's turn yet";
    EXPECT_FALSE(itemOn("A22").taskCompleted());

    Tutorial::TutorialPhase = 4;
    tapOn(itemOn("A9").object());
    EXPECT_FALSE(itemOn("A9").taskCompleted()) << "another item";
    // Neither the earlier lesson's duster nor the later lesson's vase is taken now.
    dragTo(tool(1).object(), itemOn("A13").object().position());
    Item& vase = itemOn("A1");
    dragTo(vase.object(), anchor("E1").position());
    settle();
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_EQ(vase.object().parent(), &anchor("A1")) << "the vase stays where it stood";
    EXPECT_FALSE(toolClickSounds());
    tapOn(itemOn("A22").object());
    EXPECT_EQ(Tutorial::TutorialPhase, 5);
    EXPECT_TRUE(toolClickSounds());
    EXPECT_EQ(tasks(), 1);
    EXPECT_EQ(anchor("E10").child(0)->name(), "Pillow_B");
}

TEST_F(LessonTest, TheDragLessonTakesOnlyItsItemAndMovesOnWhenItIsPlaced) {
    Tutorial::TutorialPhase = 7;
    Item& cactus = itemOn("A2");
    dragTo(cactus.object(), anchor("E2").position());
    EXPECT_FALSE(toolClickSounds()) << "another item is not even picked up";
    EXPECT_FALSE(cactus.taskCompleted());

    Item& vase = itemOn("A1");
    dragTo(vase.object(), vase.StartPosition + Vec3{2.f, 0.f, 0.f});
    EXPECT_EQ(Tutorial::TutorialPhase, 7) << "a drop beside its place teaches nothing yet";
    settle();
    dragTo(vase.object(), anchor("E1").position());
    EXPECT_EQ(Tutorial::TutorialPhase, 8);
    settle();
    EXPECT_EQ(vase.object().parent(), &anchor("E1"));
}

TEST_F(LessonTest, TheToolLessonTakesOnlyTheDusterAndItsStrokeMovesOn) {
    Tutorial::TutorialPhase = 2;
    dragTo(tool(3).object(), itemOn("A14").object().position());
    EXPECT_EQ(CleaningTool::activeToolNo, 0) << "the sponge is not part of the lesson";
    EXPECT_FALSE(toolClickSounds());
    tapOn(itemOn("A9").object());
    EXPECT_FALSE(itemOn("A9").taskCompleted()) << "no taps outside the lesson";
    dragTo(tool(1).object(), itemOn("A13").object().position());
    EXPECT_EQ(Tutorial::TutorialPhase, 3);
    settle(3.f);
    EXPECT_EQ(tasks(), 1);
}

}  // namespace
}  // namespace tn::test
