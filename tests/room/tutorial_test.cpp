// The tutorial with the developer switch set: the four lessons shown by the pointer and done by
// the player, a lesson shown again after 5 seconds without the gesture, the gates on every
// other item and tool, the clock standing still, and the free hint that ends it. And the same
// tutorial asked for with "Show me how" in the home screen's help, whose pictures pair each tool
// with a mark it wipes.

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/room/world_point.h"
#include "game/state/game_prefs.h"
#include "room/room_scene_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

class TutorialTest : public RoomSceneTest {
protected:
    explicit TutorialTest(HeadlessOptions o = roomSceneOptions()) : RoomSceneTest(std::move(o)) {}
    void enterWithTutorial() {
        GameData::TestTutorial = true;
        enter(1);
    }
    SceneObject& pointer() { return at("TutorialOverlay/Pointer"); }
    std::string pointerPlays() { return pointer().get<Animator>()->currentStateName(); }
    SceneObject& duster() { return *world().findByName("Duster"); }
    bool phaseWithin(int phase, float seconds) {
        return waitFor([phase] { return Tutorial::TutorialPhase == phase; }, seconds);
    }
    // The demonstration's duster flies home by itself (nobody picked it up).
    bool dusterHomeWithin(float seconds) {
        return waitFor(
            [this] {
                const CleaningTool* ct = duster().get<CleaningTool>();
                return duster().parent() == &at("ToolBar/Bay1/Tool01Mask") &&
                       distance(duster().position(), ct->homePosition()) < 1e-4f;
            },
            seconds);
    }
    // Home and its flight over: it can be taken again.
    bool dusterLandedWithin(float seconds) {
        return dusterHomeWithin(seconds) &&
               waitFor([this] { return !duster().get<CleaningTool>()->isRunning("MoveBack"); },
                       0.2f);
    }
    // The lesson's cobweb hangs on the anchor the pointer shows.
    SceneObject& lessonCobweb() { return *anchor("A2").child(0); }
};

TEST_F(TutorialTest, WithoutTheSwitchTheTutorialIsRemovedAndNeverRuns) {
    enter(1);
    backend.stepFrames(1);
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(world().find("TutorialOverlay"), nullptr);
    EXPECT_TRUE(at("Canvas/HUD/ButtonHint").get<Button>()->interactable);
    backend.stepSeconds(6.f);
    EXPECT_EQ(Tutorial::TutorialPhase, 0);
}

TEST_F(TutorialTest, TheToolLessonIsShownAgainAfterFiveIdleSecondsButNotWhileTheToolIsHeld) {
    enterWithTutorial();
    EXPECT_TRUE(tutorial().enabled());
    EXPECT_EQ(Tutorial::Instance, &tutorial());
    EXPECT_TRUE(pointer().activeInScene());
    EXPECT_EQ(Tutorial::TutorialPhase, 1);
    EXPECT_FALSE(at("Canvas/HUD/ButtonHint").get<Button>()->interactable);

    // The demonstration carries the duster from its bay towards the cobweb.
    backend.stepSeconds(1.4f);
    EXPECT_EQ(pointerPlays(), "Tapping") << "it presses the duster";
    backend.stepSeconds(0.6f);
    EXPECT_EQ(pointerPlays(), "Drag");
    EXPECT_EQ(duster().parent(), &pointer());
    EXPECT_GT(distance(duster().position(), at("ToolBar/Bay1/Tool01Mask").position()), 1.f);
    ASSERT_TRUE(phaseWithin(2, 1.5f));
    EXPECT_EQ(pointerPlays(), "Release");
    ASSERT_TRUE(dusterHomeWithin(1.f)) << "flown back to its bay";

    // Only tool 1 may be dragged, and no item takes a tap.
    Item& picture = item("Picture1");
    tap(picture.object());
    EXPECT_FALSE(picture.taskCompleted());
    dragTo(tool(3).object(), item("Stain").object().position());
    EXPECT_EQ(CleaningTool::activeToolNo, 0);

    // Holding the duster keeps the lesson open; letting go of it on nothing starts the count.
    const Vec2 home = input.screenPositionOf(duster());
    input.press(home);
    input.move(home + Vec2{-40.f, 0.f});
    backend.stepSeconds(6.f);
    EXPECT_EQ(Tutorial::TutorialPhase, 2);
    input.move(home + Vec2{-300.f, -200.f});
    input.release();
    EXPECT_FALSE(phaseWithin(1, 4.5f));
    EXPECT_TRUE(phaseWithin(1, 1.f)) << "shown again 5 s after the last drag";
    EXPECT_EQ(GameData::TimeLeft, 285) << "the clock stands still";
}

// The demonstration sends the duster home without taking it out: a press as it lands, while its
// flight still runs, takes nothing, so the flight's end cannot let go of it in the player's hand
// and leave it stranded.
TEST_F(TutorialTest, TheDusterIsNotTakenWhileItStillFliesHomeFromTheDemonstration) {
    enterWithTutorial();
    ASSERT_TRUE(phaseWithin(2, 4.f));
    ASSERT_TRUE(dusterHomeWithin(1.f));
    ASSERT_TRUE(duster().get<CleaningTool>()->isRunning("MoveBack")) << "still in flight";
    dragTo(tool(1).object(), lessonCobweb().position());
    EXPECT_EQ(Tutorial::TutorialPhase, 2);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    backend.stepFrames(2);
    EXPECT_EQ(duster().parent(), &at("ToolBar/Bay1/Tool01Mask")) << "not stranded outside its bay";
    EXPECT_FALSE(duster().get<CleaningTool>()->bDrag);

    dragTo(tool(1).object(), lessonCobweb().position());
    EXPECT_EQ(Tutorial::TutorialPhase, 3) << "taken once it is home";
}

TEST_F(TutorialTest, FourLessonsByThePlayerEndWithAFreeLongerHintAndTheClockStarts) {
    enterWithTutorial();
    ASSERT_TRUE(phaseWithin(2, 4.f));
    ASSERT_TRUE(dusterHomeWithin(1.f));
    tap("Canvas/HUD/ButtonPause");
    EXPECT_FALSE(popUpOpen("PopUpPause")) << "no pause during the tutorial";

    // 1: the duster over the cobweb.
    dragTo(tool(1).object(), lessonCobweb().position());
    EXPECT_EQ(Tutorial::TutorialPhase, 3);

    // 2: tap the blanket, after the pointer has shown it; the other changing item is refused.
    ASSERT_TRUE(phaseWithin(4, 4.f));
    EXPECT_NEAR(distance(pointer().position(), anchor("A23").position()), 0.f, 1e-3);
    backend.stepSeconds(0.4f);
    EXPECT_EQ(pointerPlays(), "Tapping");
    Item& shade = item("LampShade_A");
    tap(shade.object());
    EXPECT_FALSE(shade.taskCompleted());
    tap(item("Blanket_A").object());
    EXPECT_EQ(Tutorial::TutorialPhase, 5);
    backend.stepFrames(2);
    EXPECT_EQ(pointerPlays(), "FadeOut");
    ASSERT_TRUE(phaseWithin(6, 1.5f)) << "the drag lesson starts with 5 and moves on to 6";

    // 3: the palm tree is carried to its place by the pointer and slides back home...
    const SceneObject& palm = item("PalmTree").object();
    const SceneObject& palmHome = anchor("A10");
    ASSERT_TRUE(waitFor([this] { return pointerPlays() == "Tapping"; }, 3.f))
        << "the pointer shows itself and presses the palm tree before carrying it";
    EXPECT_NEAR(distance(palm.position(), palmHome.position()), 0.f, 1e-3);
    ASSERT_TRUE(waitFor([&] { return distance(palm.position(), palmHome.position()) > 1.f; }, 6.f));
    EXPECT_EQ(pointerPlays(), "Drag");
    const SpriteRenderer& palmLook = *palm.get<SpriteRenderer>();
    EXPECT_EQ(palmLook.sortingLayerName(), "UI") << "shown above the room while carried";
    EXPECT_EQ(palmLook.sortingOrder, -1);
    ASSERT_TRUE(waitFor([this] { return pointerPlays() == "Release"; }, 2.f));
    ASSERT_TRUE(phaseWithin(7, 4.f));
    EXPECT_NEAR(distance(palm.position(), palmHome.position()), 0.f, 1e-3);
    // ...and shown again when the player does not follow within 5 seconds.
    EXPECT_FALSE(phaseWithin(6, 4.8f));
    EXPECT_TRUE(phaseWithin(6, 0.5f));
    ASSERT_TRUE(phaseWithin(7, 9.f));
    // Holding the palm tree keeps the lesson open; letting go of it in its place moves on.
    const Vec2 grip = input.screenPositionOf(palm);
    const Vec2 nudge{12.f, 0.f};
    input.press(grip);
    input.move(grip + nudge);
    backend.stepSeconds(6.f);
    EXPECT_EQ(Tutorial::TutorialPhase, 7) << "not shown again while the player holds it";
    input.move(screenOf(anchor("E6").position()) + nudge);
    input.release();
    EXPECT_EQ(Tutorial::TutorialPhase, 8);

    // 4: the hint button, free, held 4.02 s; then the tutorial is over and the clock runs.
    EXPECT_EQ(palmLook.sortingLayerName(), "MOVE") << "the player holds it now";
    ASSERT_TRUE(phaseWithin(9, 4.f));
    EXPECT_TRUE(at("Canvas/HUD/ButtonHint").get<Button>()->interactable);
    backend.stepFrames(1);
    EXPECT_EQ(pointerPlays(), "Start");
    EXPECT_NEAR(distance(pointer().position(), nest::RoomWorldPoint(at("Canvas/HUD/ButtonHint"))),
                0.f, 1e-3);
    EXPECT_EQ(GameData::TimeLeft, 285);
    tap("Canvas/HUD/ButtonHint");
    EXPECT_EQ(Tutorial::TutorialPhase, 10);
    EXPECT_EQ(GameData::HintsLeft, 3) << "the tutorial's hint is free";
    backend.stepSeconds(3.95f);
    EXPECT_TRUE(at("HintWorld").findChild("HelpImageBG")->activeInScene());
    backend.stepSeconds(0.1f);
    EXPECT_FALSE(at("HintWorld").findChild("HelpImageBG")->get<CanvasGroup>()->alpha > 0.f);
    ASSERT_TRUE(waitFor([] { return Tutorial::TutorialPhase == 100; }, 1.f));
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(GameData::TutorialShown, 1);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::TUTORIAL), 1);
    EXPECT_EQ(GameData::CompletedTasks, 3);
    backend.stepSeconds(2.f);
    EXPECT_LT(GameData::TimeLeft, 285);
}

// With a preference file, to see what is stored.
struct StoredPrefs {
    TempDir dir;
};

class ShowMeHowTest : public StoredPrefs, public TutorialTest {
protected:
    ShowMeHowTest() : TutorialTest(withFile(dir.file("prefs.json"))) {}
    static HeadlessOptions withFile(const std::string& file) {
        HeadlessOptions o = roomSceneOptions();
        o.preferencePath = file;
        return o;
    }
    // Everything stored, as written to disk now.
    nlohmann::json stored() {
        EXPECT_TRUE(GamePrefs::Save());
        std::ifstream in(dir.file("prefs.json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
};

// The help's pictures teach what the room does: each tool it shows, dragged onto the mark shown
// beside it in room 1, wipes that mark.
TEST_F(TutorialTest, TheHelpPairsEachToolWithAMarkThatItWipesInRoomOne) {
    std::string error;
    ASSERT_TRUE(world().loadSceneNow("Home", &error)) << error;
    backend.stepFrames(1);
    const SceneObject* rows = world().findIncludingInactive(
        "Canvas/PopUps/PopUpHelp/AnimationHolder/Body/ContentHolder/Tools");
    ASSERT_NE(rows, nullptr);
    const auto pictureOf = [](const SceneObject& o, const char* part) -> std::string {
        const SceneObject* c = o.findChild(part);
        const Image* image = c ? c->get<Image>() : nullptr;
        return image && image->picture() ? image->picture()->path : "";
    };
    std::vector<std::pair<std::string, std::string>> pairs;  // the tool's picture, the mark's
    for (size_t i = 0; i < rows->childCount(); ++i)
        pairs.emplace_back(pictureOf(*rows->child(i), "Tool"), pictureOf(*rows->child(i), "Mark"));
    ASSERT_EQ(pairs.size(), 3u);

    for (const auto& [toolPicture, markPicture] : pairs) {
        resetGameStatics();
        enterAndPlay(1);
        CleaningTool* shown = nullptr;
        for (int no = 1; no <= 3; ++no)
            if (pictureOf(tool(no).object(), "Animated") == toolPicture) shown = &tool(no);
        ASSERT_NE(shown, nullptr) << toolPicture << " is not on the tool bar";
        Item* mark = nullptr;
        for (Item* i : openItems())
            if (const SpriteRenderer* r = i->object().get<SpriteRenderer>())
                if (r->picture() && r->picture()->path == markPicture) mark = i;
        ASSERT_NE(mark, nullptr) << markPicture << " is not in room 1";
        dragTo(shown->object(), mark->object().position());
        EXPECT_TRUE(waitFor([] { return GameData::CompletedTasks == 1; }, 3.f))
            << toolPicture << " does not wipe " << markPicture;
    }
}

TEST_F(ShowMeHowTest, TheHelpStartsRoomOneWithTheWholeTutorialOnceAndStoresNothingOfItsOwn) {
    std::string error;
    ASSERT_TRUE(world().loadSceneNow("RoomBoot", &error)) << error;
    backend.stepFrames(2);
    RoomScene::selectedRoom = 5;  // the room played last
    ASSERT_TRUE(world().loadScene("Home", &error)) << error;
    backend.stepSeconds(0.5f);
    const nlohmann::json before = stored();
    EXPECT_EQ(before["values"]["TUTORIAL"], nlohmann::json({{"int", 1}}));

    tap("Canvas/ButtonHelp");
    backend.stepSeconds(0.5f);
    tap("Canvas/PopUps/PopUpHelp/AnimationHolder/Body/Buttons/ButtonShowMeHow");
    ASSERT_TRUE(waitFor([this] { return world().sceneName() == "Room"; }, 1.f));
    backend.stepFrames(1);
    EXPECT_EQ(RoomScene::selectedRoom, 1);
    EXPECT_EQ(GameData::CurrentLevel, 1);
    EXPECT_FALSE(GameData::TestTutorial) << "the developer switch stays off";
    EXPECT_FALSE(Tutorial::bOnRequest) << "asked for once";
    EXPECT_TRUE(Tutorial::bTutorial);
    EXPECT_TRUE(tutorial().enabled());

    // The lessons, as the player does them.
    ASSERT_TRUE(phaseWithin(2, 4.f));
    ASSERT_TRUE(dusterLandedWithin(1.f));
    dragTo(tool(1).object(), lessonCobweb().position());
    EXPECT_EQ(Tutorial::TutorialPhase, 3);
    ASSERT_TRUE(phaseWithin(4, 4.f));
    tap(item("Blanket_A").object());
    EXPECT_EQ(Tutorial::TutorialPhase, 5);
    ASSERT_TRUE(phaseWithin(7, 12.f));
    dragTo(item("PalmTree").object(), anchor("E6").position());
    EXPECT_EQ(Tutorial::TutorialPhase, 8);
    ASSERT_TRUE(phaseWithin(9, 4.f));
    EXPECT_EQ(GameData::TimeLeft, 285) << "the clock stood still";
    tap("Canvas/HUD/ButtonHint");
    ASSERT_TRUE(waitFor([] { return Tutorial::TutorialPhase == 100; }, 6.f));
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(GameData::TutorialShown, 1);
    backend.stepSeconds(2.f);
    EXPECT_LT(GameData::TimeLeft, 285) << "room 1 plays on";
    EXPECT_EQ(stored(), before) << "nothing stored but what the tutorial always stores";

    // The next start of the room is an ordinary one.
    replay();
    backend.stepFrames(1);
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(world().find("TutorialOverlay"), nullptr);
}

}  // namespace
}  // namespace tn::test
