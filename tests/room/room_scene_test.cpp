// The room scene controller: the level built from room 1's table, the two-second start pause,
// the task counter, the win (the level-completed pop-up one second after the last task, room 8's
// final pop-up) and running out of time (the one-time video offer or the level-failed pop-up).

#include <cmath>
#include <set>

#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_rect.h"
#include "game/content/items_data.h"
#include "game/state/game_prefs.h"
#include "room/room_scene_fixture.h"

namespace tn::test {
namespace {

// Most of these checks read the level straight after enter(1), while the start pause still holds,
// so the counter and the clock show their first values. The checks on the parts left over from the
// other rooms come after one stepped frame.
TEST_F(RoomSceneTest, RoomOneIsBuiltFromItsTableWithTwentyFourTasks) {
    enter(1);
    EXPECT_EQ(GameData::TotalTasks, 24);
    EXPECT_EQ(GameData::TimeLeft, 285);
    EXPECT_EQ(text("Canvas/HUD/TaskCounter/All"), "24");
    EXPECT_EQ(text("Canvas/HUD/TaskCounter/Done"), "0");
    // The clock shows minutes and seconds: 285 is 4 * 60 + 45, hence "4:45".
    EXPECT_EQ(text("Canvas/HUD/Timer/TimeLeft"), "4:45");
    EXPECT_EQ(openItems().size(), 24u);
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int32_t, 3>{2, 2, 2}));
    // rotate 3, changeSprite 2, moveAndChangeSprite 2, move without a holder 5
    EXPECT_EQ(room().hintImageCount(), 12u);
    EXPECT_FALSE(active("HintWorld/HelpImageBG")) << "the hint layer is hidden once built";

    // Two records of one template make two objects of its name, on the dirt layers.
    // An end angle of -999 is the start angle (-170 and 28 for the two stains).
    std::set<float> stainAngles;
    for (Item* i : openItems())
        if (i->object().name() == "Stain") {
            stainAngles.insert(i->endRotation);
            EXPECT_EQ(i->endRotation, i->startRotation);
            EXPECT_EQ(i->object().layer(), PhysicsLayers::of(world()).index("Tool3Interact"));
        }
    // A set merges equal values, so this holds only if a stain was found at each of the two
    // angles. Had the loop met no stain, its own checks would never have run and the empty set
    // would fail here.
    EXPECT_EQ(stainAngles, (std::set<float>{-170.f, 28.f}));
    // Dirt sits a little behind its anchor's neighbours; its start is taken before that.
    const Item& cobweb = item("Cobweb");
    EXPECT_NEAR(cobweb.object().parent()->position().z, 0.1f, 1e-5);
    EXPECT_NEAR(cobweb.StartPosition.z, 0.f, 1e-5);

    // Only room 1's parts are left, with its background moved down by 50.
    backend.stepFrames(1);
    // Room2 in the room world and Room8 in the hint layer stand for the parts of all the rooms not
    // being played.
    EXPECT_EQ(world().find("RoomWorld/ImageBG/Room2"), nullptr);
    EXPECT_EQ(at("HintWorld").findChild("HelpImageBG/Room8"), nullptr);
    EXPECT_EQ(at("RoomWorld/ImageBG/BG").get<UiRect>()->anchorOffset(), (Vec2{0.f, -50.f}));
    EXPECT_EQ(at("RoomWorld/ImageBG/BG").get<Image>()->picture()->path, "BGCompressed/Room1");
    EXPECT_FALSE(world().system<InputSystem>()->multiTouchEnabled());

    // A rotate record's hint image hangs under the hint anchor of its start anchor; a moving
    // record's under its end anchor; the rocket's is turned to its tidy 90 degrees.
    const SceneObject& picture = item("Picture1").object();
    // Finding the picture by its full path proves that it hangs under A15 itself, the anchor whose
    // hint twin is checked below.
    EXPECT_NE(world().find("RoomWorld/ImageBG/Room1/A15/Picture1"), nullptr);
    EXPECT_NEAR(picture.rotation(), -25.f, 1e-3);
    EXPECT_NE(hintAnchor("A15").findChild("HLP_Picture1"), nullptr);
    const SceneObject* rocketHint = hintAnchor("E12").findChild("HLP_Rocket");
    // An ASSERT ends the test here on null; the checks below dereference the pointer.
    ASSERT_NE(rocketHint, nullptr);
    EXPECT_NEAR(rocketHint->localRotation(), 90.f, 1e-3);
    EXPECT_NE(hintAnchor("E2").findChild("HLP_Pillow_B"), nullptr);
    EXPECT_EQ(hintAnchor("E1").childCount(), 0u) << "drawer contents get none";
    EXPECT_EQ(rocketHint->get<SpriteRenderer>()->sortingLayerName(), "HINT");
    // The hint image still carries its collider and its Item component. They are disabled, not
    // removed, which is why both get<>() calls give something to ask.
    EXPECT_FALSE(rocketHint->get<Collider2D>()->enabled()) << "hint images are inert";
    EXPECT_FALSE(rocketHint->get<Item>()->enabled());
}

// Tries up to twelve fixed seeds and stops once three different anchors have turned up. The
// comparison at the end then fails if one was never drawn, or if an anchor outside the list was.
TEST_F(RoomSceneTest, EveryItemLandsOnOneOfItsStartAnchorsDrawnAtRandom) {
    std::set<std::string> seen;
    enter(1);
    for (uint32_t seed = 1; seed <= 12 && seen.size() < 3; ++seed) {
        // The seed has to be set before replay(), because the start anchor is drawn while the room
        // is built again.
        world().random().seed(seed);
        replay();
        seen.insert(item("Sock1").object().parent()->name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A27", "A28", "A33"}));
}

// A window resized or a phone turned during play sizes the room, and its hint layer, as a room
// begun on the new shape is sized.
TEST_F(RoomSceneTest, AScreenOfAnotherShapeDuringPlaySizesTheRoomAsOneBegunOnIt) {
    enterAndPlay();
    // Positions are kept as values, not as references to the anchors, so they can still be
    // compared after replay() has begun the room again.
    const Vec3 wide = anchor("E14").position();
    const Vec3 wideHint = hintAnchor("E14").position();
    world().setScreen({1280, 960});
    backend.stepFrames(1);
    const Vec3 turned = anchor("E14").position();
    const Vec3 turnedHint = hintAnchor("E14").position();
    // Without this check the comparison below would also pass if the screen's shape had no effect
    // at all, neither during play nor on a new room.
    EXPECT_GT(std::fabs(turned.x - wide.x) + std::fabs(turned.y - wide.y), 0.05f)
        << "a 4:3 room is drawn smaller than a 16:9 one";
    // The screen stays at 1280 by 960, so this room is begun on the 4:3 shape that the first one
    // was only changed to.
    replay();
    for (const auto& [during, begun] : {std::pair{turned, anchor("E14").position()},
                                        std::pair{turnedHint, hintAnchor("E14").position()}}) {
        EXPECT_NEAR(during.x, begun.x, 1e-3);
        EXPECT_NEAR(during.y, begun.y, 1e-3);
    }
    // Compares how far each layer moved rather than where it is, so the two layers need not share
    // an origin.
    EXPECT_NEAR(turnedHint.x - wideHint.x, turned.x - wide.x, 1e-3) << "the hint layer follows";
}

TEST_F(RoomSceneTest, PlayStartsTwoSecondsAfterTheSceneAndNotBefore) {
    enter(1);
    Item& picture = item("Picture2");
    backend.stepSeconds(1.8f);
    tap(picture.object());
    EXPECT_FALSE(picture.taskCompleted()) << "a tap in the start pause is ignored";
    EXPECT_EQ(text("Canvas/HUD/Timer/TimeLeft"), "4:45") << "the clock waits too";
    // 1.8 s and 0.25 s make 2.05 s, just past the two-second pause. The same tap on the same
    // picture now counts, so the pause alone was what refused the first one.
    backend.stepSeconds(0.25f);
    EXPECT_FALSE(RoomScene::bPause);
    tap(picture.object());
    EXPECT_TRUE(picture.taskCompleted());
}

TEST_F(RoomSceneTest, EachTaskCountsOnTheCounterWithItsSoundAndSparkles) {
    enterAndPlay(1);
    tidy(item("Picture3"));
    EXPECT_EQ(text("Canvas/HUD/TaskCounter/Done"), "1");
    // The counter's text is right as soon as the task is tidied; the sound and the animation state
    // are read one frame later.
    backend.stepFrames(1);
    EXPECT_TRUE(playing(&SoundManager::taskCompleted));
    EXPECT_EQ(at("Canvas/HUD/TaskCounter").get<Animator>()->currentStateName(), "TaskCompleted");
    const auto* sparkles = at("Particles").get<ParticlesController>();
    EXPECT_TRUE(sparkles->flying(1));
}

TEST_F(RoomSceneTest, WinningRoomOneStopsTheClockOpensThePopUpASecondLaterAndTheNextRoom) {
    GameData::LastLevel = 1;  // after the map's back confirmation
    enterAndPlay(1);
    tidyAllBut(1);
    EXPECT_EQ(text("Canvas/HUD/TaskCounter/Done"), "23");
    // 23 of the 24 tasks are done, so the list holds exactly one item and front() is the last
    // task.
    tidy(*openItems().front());
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_EQ(text("Canvas/HUD/TaskCounter/Done"), "24");
    const std::string shown = text("Canvas/HUD/Timer/TimeLeft");
    // 0.9 s and then 0.15 s put the two checks at 0.9 s and 1.05 s, either side of the one-second
    // delay.
    backend.stepSeconds(0.9f);
    EXPECT_FALSE(popUpOpen("PopUpLevelCompleted"));
    backend.stepSeconds(0.15f);
    EXPECT_TRUE(popUpOpen("PopUpLevelCompleted"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpLevelCompleted");
    EXPECT_EQ(GameData::LastLevel, 2);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::LastLevel), 2);
    backend.stepSeconds(3.f);
    EXPECT_EQ(text("Canvas/HUD/Timer/TimeLeft"), shown) << "the clock stopped at the last task";
    input.back();
    EXPECT_FALSE(popUpOpen("PopUpPause")) << "no pause once the room is tidy";

    // A task reported after the total leaves the counter at the total and ends nothing again.
    forget();
    // No open item is left to report a task, so the message is sent by hand to the main camera's
    // object.
    world().sendMessage(*world().mainCameraObject(), "TaskCompleted", Vec3{});
    // Longer than the one-second delay of the win, so a second pop-up would have had time to open
    // and be logged.
    backend.stepSeconds(1.5f);
    EXPECT_EQ(GameData::CompletedTasks, 24);
    EXPECT_EQ(text("Canvas/HUD/TaskCounter/Done"), "24");
    EXPECT_EQ(count(logged(), "Menu opened"), 0);
}

// Wins room 1 twice: with only room 1 open, where the win opens room 2, and with all eight open,
// where there is nothing new to open. The pop-up has a text object for each wording, and exactly
// one may be visible.
TEST_F(RoomSceneTest, TheWinSaysTheNextRoomIsOpenOnlyWhenItOpenedOne) {
    const std::string box = "AnimationHolder/Body/ContentHolder/TextBG/";
    for (const int open : {1, 8}) {
        SCOPED_TRACE("rooms open before: " + std::to_string(open));
        GameData::LastLevel = open;
        enterAndPlay(1);
        tidyAllBut(0);
        backend.stepSeconds(1.1f);
        ASSERT_TRUE(popUpOpen("PopUpLevelCompleted"));
        // The local variable hides the fixture's method of the same name even in its own
        // initializer, so the call needs this->.
        SceneObject& popUp = this->popUp("PopUpLevelCompleted");
        // Takes the first wording if it is visible, else the other one. The check after it catches
        // the case where neither is visible, and the last check the case where both are.
        const SceneObject* shown = popUp.findChild(box + "TextMessage")->activeInScene()
                                       ? popUp.findChild(box + "TextMessage")
                                       : popUp.findChild(box + "TextMessageEveryRoomOpen");
        ASSERT_TRUE(shown && shown->activeInScene()) << "one wording is shown";
        EXPECT_EQ(shown->get<Text>()->text,
                  open == 1 ? "Everything is back in its place.\nThe next room is open."
                            : "Everything is back in its place.");
        EXPECT_FALSE(popUp.findChild(box + "TextMessage")->activeInScene() &&
                     popUp.findChild(box + "TextMessageEveryRoomOpen")->activeInScene());
    }
}

TEST_F(RoomSceneTest, TheLastRoomEndsWithTheFinalPopUpAndOpensNothing) {
    enter(8);
    EXPECT_EQ(GameData::TotalTasks, 39);
    EXPECT_EQ(GameData::TimeLeft, 180);
    // enter() leaves the start pause running, so it is waited out here before the tidying begins.
    backend.stepSeconds(2.05f);
    tidyAllBut(0);
    backend.stepSeconds(1.1f);
    EXPECT_TRUE(popUpOpen("PopUpWIN"));
    EXPECT_FALSE(popUpOpen("PopUpLevelCompleted"));
    EXPECT_EQ(GameData::LastLevel, 8);
    // The number stays at 8, with no room 9 to open, and no value is stored for it either.
    EXPECT_FALSE(GamePrefs::HasKey(PrefKeys::LastLevel.name));
}

// This test and the next differ in what the ads answer: a video is there, or none is. The rest of
// the set-up is the same, so the answer alone decides which pop-up opens.
TEST_F(RoomSceneTest, RunningOutOfTimeOffersAVideoOnceWhenOneIsKnownToBeReady) {
    setAds(nest::AdFill::Fill);
    enterAndPlay(1);
    // Five seconds is still above the three-second mark at which a video is asked for, so the
    // clock passes that mark on its way to zero and the answer has time to arrive.
    GameData::TimeLeft = 5;
    backend.stepSeconds(5.f);
    EXPECT_TRUE(GameData::bWatchVideoReady) << "asked three seconds before the end";
    EXPECT_TRUE(popUpOpen("PopUpWatchVideoForTime"));
    EXPECT_FALSE(popUpOpen("PopUpLevelFailed"));
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(GameData::bOutOfTime);
    EXPECT_EQ(room().timeOffersMade(), 1);
}

TEST_F(RoomSceneTest, RunningOutOfTimeWithNoVideoKnownFailsTheLevel) {
    setAds(nest::AdFill::Fail);
    enterAndPlay(1);
    GameData::TimeLeft = 5;
    backend.stepSeconds(5.f);
    EXPECT_FALSE(GameData::bWatchVideoReady);
    EXPECT_TRUE(popUpOpen("PopUpLevelFailed"));
    EXPECT_FALSE(popUpOpen("PopUpWatchVideoForTime"));
    EXPECT_EQ(room().timeOffersMade(), 0);
    // Out of time, the items take no more drags.
    Item& candle = item("Candle");
    // The drop is on the candle's own end position, which would tidy it during play, so only the
    // halted level can refuse it.
    dragTo(candle.object(), candle.EndPosition->position());
    // Gives a placement time to finish, so that one wrongly accepted would show in the check
    // below.
    backend.stepSeconds(1.f);
    EXPECT_FALSE(candle.taskCompleted());
}

// What each room must show once built. backgroundOffset is the vertical offset of the background:
// -50 moves it down by 50 and 58 moves it up by 58; the horizontal offset is 0 in every room.
struct PlaceholderRoom {
    int room;
    int tasks;
    float backgroundOffset;
};

class EveryRoom : public RoomSceneTest, public ::testing::WithParamInterface<PlaceholderRoom> {};

// Rooms still drawn as placeholders must be playable: every record becomes an item.
TEST_P(EveryRoom, BuildsOneItemPerRecordWithoutAContentError) {
    enter(GetParam().room);
    EXPECT_EQ(GameData::TotalTasks, GetParam().tasks);
    EXPECT_EQ(static_cast<int>(openItems().size()), GetParam().tasks);
    EXPECT_EQ(at("RoomWorld/ImageBG/BG").get<UiRect>()->anchorOffset(),
              (Vec2{0.f, GetParam().backgroundOffset}));
    EXPECT_EQ(at("HintWorld").findChild("HelpImageBG/BG")->get<UiRect>()->anchorOffset(),
              (Vec2{0.f, GetParam().backgroundOffset}));
    // Reads the log from its very start, so an error logged while the scene was loading counts
    // too, and the failure message quotes its text.
    for (const LogLine& l : world().log().since(0))
        EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

INSTANTIATE_TEST_SUITE_P(AllEight, EveryRoom,
                         ::testing::Values(PlaceholderRoom{1, 24, -50}, PlaceholderRoom{2, 27, -20},
                                           PlaceholderRoom{3, 30, -30}, PlaceholderRoom{4, 35, 58},
                                           PlaceholderRoom{5, 35, 0}, PlaceholderRoom{6, 39, -30},
                                           PlaceholderRoom{7, 38, -40}, PlaceholderRoom{8, 39, 58}),
                         [](const auto& info) { return "Room" + std::to_string(info.param.room); });

// roomScale is the expected scale of the room, with 1280 by 720 as the shape that gives 1.
struct ScreenShape {
    int width, height;
    float roomScale;
};

class ScreenShapes : public RoomSceneTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // Static because it runs before the base class is constructed: the screen has to be in the
    // options the fixture starts with. GetParam() is static too, so it can be called this early.
    static HeadlessOptions withScreen() {
        HeadlessOptions o = roomSceneOptions();
        o.screen = {GetParam().width, GetParam().height};
        return o;
    }
    ScreenShapes() : RoomSceneTest(withScreen()) {}
};

// Wider screens show the room a little larger, narrower ones a little smaller.
TEST_P(ScreenShapes, ScaleTheRoomAndItsHintLayerAlike) {
    enter(1);
    // The room is checked on x and the hint layer on y against one number, so the scale must be
    // the same for both layers and both axes.
    EXPECT_NEAR(at("RoomWorld/ImageBG").localScale().x, GetParam().roomScale, 1e-3);
    EXPECT_NEAR(at("HintWorld").findChild("HelpImageBG")->localScale().y, GetParam().roomScale,
                1e-3);
}

// Width over height is 1.333, 1.778 and 2.222 for 4:3, 16:9 and the wide phone. The shapes lie
// 0.444 either side of 16:9, and the expected scales 0.031 either side of 1.
INSTANTIATE_TEST_SUITE_P(RoomScreens, ScreenShapes,
                         ::testing::Values(ScreenShape{1280, 720, 1.f},
                                           ScreenShape{1024, 768, 0.969f},
                                           ScreenShape{2400, 1080, 1.031f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// A chandelier's light (its first child, named like it) shows in the hint too.
TEST_F(RoomSceneTest, TheChandeliersHintImageTakesItsLightAlong) {
    enter(5);
    EXPECT_EQ(world().log().count("SP SL"), 1u);
    SceneObject* chandelier = nullptr;
    size_t hints = 0;
    // Walks every object in the world, since the hint images are spread over many anchors. rfind()
    // with position 0 matches only at the start of a name, so it is a prefix test.
    world().forEachObject([&](SceneObject& o) {
        if (o.name().rfind("HLP_", 0) == 0) ++hints;
        if (o.name() == "HLP_Chandelier") chandelier = &o;
    });
    ASSERT_NE(chandelier, nullptr);
    ASSERT_GT(chandelier->childCount(), 0u);
    EXPECT_EQ(chandelier->child(0)->get<SpriteRenderer>()->sortingLayerName(), "HINT");
    // The walk counts names that begin with HLP_. The light keeps its own name and is missed by
    // it, yet it belongs to the hint's pictures, hence the one extra.
    EXPECT_EQ(room().hintImageCount(), hints + 1) << "the light fades with the hint's pictures";
}

// Room 9 is one past the last room. Having no tasks must not count as having done them all: a win
// would set bPause, and after 3 s, past the start pause, it has to be clear.
TEST_F(RoomSceneTest, ARoomNumberWithoutATableBuildsAnEmptyLevelWithoutCrashing) {
    enter(9);
    backend.stepSeconds(3.f);
    EXPECT_TRUE(openItems().empty());
    EXPECT_FALSE(RoomScene::bPause) << "the level still runs";
}

}  // namespace
}  // namespace tn::test
