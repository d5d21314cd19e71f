// Pop-ups opened and closed through their buttons: the animations behind the blocker, the name
// of the open pop-up, the back-key entries outside the room, the message pop-up, the scene
// loads and the rate prompt on the first home screen of a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/state/global_variables.h"
#include "game/ui/menu.h"
#include "game/ui/rate.h"
#include "menus/popup_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using Entries = std::vector<std::string>;

// Also false when there is no sound manager or no pop-up source. A false result therefore proves
// silence only in a test that sees it turn true later.
bool popUpSoundPlaying() {
    SoundManager* s = SoundManager::Instance();
    return s && s->popup && s->popup->isPlaying();
}

// A running count of plays, with 0 when the sound is missing. Tests compare it before and after an
// action, since a short sound may start and end between two looks at isPlaying.
uint64_t popUpSoundsHeard() {
    SoundManager* s = SoundManager::Instance();
    return s && s->popup ? s->popup->heardPlays() : 0;
}

class MenuManagerTest : public PopUpTest {};

TEST_F(MenuManagerTest, HelpOpensBehindTheBlockerAndClosesWithItsButtonOnHome) {
    show("Home");
    EXPECT_EQ(stack(), Entries{"ExitGame"});
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag()) << "laid out visible, switched off at start";

    input.tapAt(at("Canvas/ButtonHelp"));
    EXPECT_TRUE(popUp("PopUpHelp").activeInScene());
    EXPECT_EQ(state("PopUpHelp"), "Opening") << "tOpen was set";
    EXPECT_EQ(MenuManager::activeMenu, "PopUpHelp");
    // An entry is a message name, optionally followed by a star and its argument. The pop-up's
    // entry goes on top of the screen's own, so the back key reaches the pop-up first.
    EXPECT_EQ(stack(), (Entries{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp"}));
    EXPECT_TRUE(blocking());
    EXPECT_FALSE(popUpSoundPlaying()) << "the pop-up sound comes 0.05 s later";
    settle(0.05f);
    EXPECT_TRUE(popUpSoundPlaying());

    tapButton("PopUpHelp", "ButtonClose");
    // This tap comes about 0.05 s into the opening, with the blocker still on. It must be lost,
    // not remembered: after the wait the panel is open and a second tap is needed to close it.
    EXPECT_EQ(state("PopUpHelp"), "Opening") << "taps are swallowed while the panel opens";
    settle(0.25f);
    EXPECT_EQ(logged().back(), "Menu opened");
    EXPECT_FALSE(blocking());

    // Counted before the closing tap, so the opening sound is already included. The waits then add
    // up to 0.25 + 0.1 = 0.35 s, short of the 0.4 s delay, and another 0.1 s makes 0.45 s, past
    // it.
    const uint64_t heard = popUpSoundsHeard();
    tapButton("PopUpHelp", "ButtonClose");
    EXPECT_EQ(state("PopUpHelp"), "Closing") << "tClose was set";
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_EQ(stack(), Entries{"ExitGame"});
    EXPECT_TRUE(blocking());
    settle(0.25f);
    EXPECT_EQ(logged().back(), "Menu closed");
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag());
    EXPECT_FALSE(blocking());
    settle(0.1f);
    EXPECT_EQ(popUpSoundsHeard(), heard) << "the closing sound comes 0.4 s after the tap";
    settle(0.1f);
    EXPECT_EQ(popUpSoundsHeard(), heard + 1);
}

TEST_F(MenuManagerTest, InTheRoomThePopUpsLeaveTheBackStackAlone) {
    show("Room");
    EXPECT_EQ(stack(), Entries{"btnPauseClick"});
    input.tapAt(at("Canvas/ButtonHelp"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpHelp");
    // Unlike on Home, opening adds no entry here and closing takes none off, so the room's own
    // entry stays alone on the stack. The active menu name is still kept up to date.
    EXPECT_EQ(stack(), Entries{"btnPauseClick"});
    settle(0.3f);
    tapButton("PopUpHelp", "ButtonClose");
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_EQ(stack(), Entries{"btnPauseClick"});
    settle(0.3f);
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag());
}

TEST_F(MenuManagerTest, TheActiveMenuIsTheNameOfThePopUpOpenedLast) {
    show("Shop");
    input.tapAt(at("Canvas/ButtonHelp"));
    settle(0.3f);
    tapButton("PopUpHelp", "ButtonMore");
    settle(0.3f);
    EXPECT_TRUE(popUp("PopUpHelp").activeFlag());
    // The active menu is a single name that the later pop-up overwrites, while the back stack
    // keeps an entry for each of the two.
    EXPECT_EQ(MenuManager::activeMenu, "PopUpOther");
    EXPECT_EQ(stack(), (Entries{"ClosePopUpMenuEsc*PopUpHelp", "ClosePopUpMenuEsc*PopUpOther"}));

    tapButton("PopUpOther", "ButtonClose");
    settle(0.3f);
    EXPECT_EQ(MenuManager::activeMenu, "") << "emptied although the help is still open";
    EXPECT_TRUE(popUp("PopUpHelp").activeFlag());
    // Sets the name to PopUpOther again, so that closing the help, whose name differs, can be seen
    // to leave it alone. Only closing the pop-up that is named empties it.
    menus().ShowPopUpMenu(&popUp("PopUpOther"));
    menus().ClosePopUpMenu(&popUp("PopUpHelp"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpOther") << "closing another pop-up keeps the name";
    settle(0.3f);
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag());
}

TEST_F(MenuManagerTest, TheBackKeyClosesAPopUpOnlyWhileItIsThere) {
    show("Home");
    input.tapAt(at("Canvas/ButtonHelp"));
    settle(0.3f);
    forget();
    at("Canvas").get<MenuManager>();
    // The rate pop-up exists but is inactive, and the handler looks for an active object. It must
    // then do nothing at all, neither log nor take the help's entry off the stack.
    world().sendMessage(at("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpRate"));
    EXPECT_TRUE(logged().empty()) << "no active object has that name";
    EXPECT_EQ(stack(), (Entries{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp"}));

    // The back key sends the top entry as a message, with the part after the star as its argument.
    // The handler closes the pop-up, and that close removes the entry, so it must not be removed a
    // second time: ExitGame has to survive.
    input.back();
    EXPECT_EQ(logged(), (Entries{"2    ClosePopUpMenuEsc*PopUpHelp", "ClosePopUpMenuEsc"}));
    EXPECT_EQ(state("PopUpHelp"), "Closing");
    EXPECT_EQ(stack(), Entries{"ExitGame"}) << "the close took the entry off";
    settle(0.3f);
    world().sendMessage(at("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpHelp"));
    EXPECT_EQ(stack(), Entries{"ExitGame"}) << "a late back key finds the panel gone";
    EXPECT_FALSE(blocking());
}

TEST_F(MenuManagerTest, TheMessagePopUpShowsItsTitleAndText) {
    show("Shop");
    SceneObject& box = popUp("PopUpMessage");
    // The texts are fetched while the box is still switched off, so the lookup by path has to
    // reach inactive children. A missing part would be a null dereference, not a failed
    // expectation.
    Text& title = *box.findChild("AnimationHolder/Body/HeaderHolder/TextHeader")->get<Text>();
    Text& text =
        *box.findChild("AnimationHolder/Body/ContentHolder/TextBG/TextMessage")->get<Text>();

    menus().ShowPopUpMessageTitleText("Only the title");
    EXPECT_EQ(title.text, "Only the title");
    EXPECT_FALSE(box.activeFlag()) << "the title alone opens nothing";

    menus().ShowPopUpMessage("Oops", "Video not available at the moment");
    EXPECT_EQ(title.text, "Oops");
    EXPECT_EQ(text.text, "Video not available at the moment");
    EXPECT_TRUE(box.activeFlag());
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
    EXPECT_EQ(stack().back(), "ClosePopUpMenuEsc*PopUpMessage");
    settle(0.3f);
    tapButton("PopUpMessage", "ButtonOK");
    settle(0.3f);
    EXPECT_FALSE(box.activeFlag());

    // This message changes the text and opens the box but leaves the title alone, so the title of
    // the earlier message is still there.
    world().sendMessage(at("Canvas"), "ShowPopUpDialogCustomMessageText", std::string("Saved"));
    EXPECT_EQ(text.text, "Saved");
    EXPECT_EQ(title.text, "Oops");
    EXPECT_TRUE(box.activeFlag());
}

TEST_F(MenuManagerTest, AMessageWithoutATitleShowsNoTitleBand) {
    show("Shop");
    SceneObject& band = *popUp("PopUpMessage").findChild("AnimationHolder/Body/HeaderHolder");
    menus().ShowPopUpMessage("", "Video not available at the moment");
    // An object is active in the scene only if its parents are too. The box was opened just
    // before, so a false here comes from the band itself, and the same holds for the last check,
    // made while the second message is open.
    EXPECT_FALSE(band.activeInScene());
    settle(0.3f);
    tapButton("PopUpMessage", "ButtonOK");
    settle(0.3f);
    menus().ShowPopUpMessage("Oops", "Try again later");
    EXPECT_TRUE(band.activeInScene()) << "a title brings the band back";
    menus().ShowPopUpMessageTitleText("");
    EXPECT_FALSE(band.activeInScene());
}

TEST_F(MenuManagerTest, SceneLoadsTurnErrorsIntoLogLines) {
    show("Shop");
    forget();
    world().sendMessage(at("Canvas"), "LoadScene", std::string(""));
    EXPECT_EQ(logged(), Entries{"Can't load scene: Level name to set"});
    world().sendMessage(at("Canvas"), "LoadSceneAsync", std::string("Nowhere"));
    const Entries lines = logged();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 returns 0 only when the line starts with the text, so this is a prefix
    // test. The rest of the message must name the scene file that could not be loaded.
    EXPECT_EQ(lines.back().rfind("Can't load scene: ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("scenes/Nowhere.json"), std::string::npos) << lines.back();
    EXPECT_FALSE(world().sceneLoadPending());

    // The load is only requested here and takes effect in the next frame, hence the step before
    // the scene name is read. It also shows that the failed loads left nothing behind that blocks
    // a good one.
    world().sendMessage(at("Canvas"), "LoadScene", std::string("Home"));
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Home");
}

TEST_F(MenuManagerTest, ObjectSwitchesAndThePlayButton) {
    show("Shop");
    SceneObject& help = popUp("PopUpHelp");
    world().sendMessage(at("Canvas"), "EnableObject", std::string("PopUps/PopUpHelp"));
    EXPECT_TRUE(help.activeFlag());
    world().sendMessage(at("Canvas"), "DisableObject", std::string("PopUps/PopUpHelp"));
    EXPECT_FALSE(help.activeFlag());
    // An unknown path and a null object are both ignored. The cast on the null picks the overload
    // that takes an object over the one that takes a name.
    world().sendMessage(at("Canvas"), "DisableObject", std::string("PopUps/Nothing"));
    menus().EnableObject(static_cast<SceneObject*>(nullptr));

    help.setActive(true);
    help.get<Menu>()->DisableObject("PopUpHelp");
    EXPECT_FALSE(help.activeFlag()) << "Menu.DisableObject by name";

    EXPECT_FALSE(GlobalVariables::firstTimeMainScene);
    world().sendMessage(at("Canvas"), "PlayButtonClicked");
    EXPECT_TRUE(GlobalVariables::firstTimeMainScene);
}

TEST_F(MenuManagerTest, HidePopUpClosesAFrameLaterAndTouchesNothingElse) {
    show("Shop");
    input.tapAt(at("Canvas/ButtonHelp"));
    settle(0.3f);
    const Entries before = stack();
    // Only the closing trigger is set, and not before the next frame. Unlike ClosePopUpMenu, this
    // leaves the active menu name and the back stack as they were, even after the panel has gone.
    world().sendMessage(at("Canvas"), "HidePopUp", std::string("PopUps/PopUpHelp"));
    Animator& animator = *popUp("PopUpHelp").get<Animator>();
    EXPECT_FALSE(animator.isTriggerSet("tClose"));
    backend.stepFrames(1);
    EXPECT_TRUE(animator.isTriggerSet("tClose")) << "set after the frame's wait";
    EXPECT_EQ(MenuManager::activeMenu, "PopUpHelp");
    EXPECT_EQ(stack(), before);
    settle(0.3f);
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag());
}

// The blocker never stays on without an animation that will take it off again.
TEST_F(MenuManagerTest, TheBlockerOpensWhateverHappensToThePanel) {
    show("Shop");
    SceneObject& help = popUp("PopUpHelp");
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"closed in the frame it was opened",
         [&] {
             // Both calls fall in one frame, so the opening animation never runs and no animation
             // event can arrive to lift the blocker. The panel has to be switched off directly.
             menus().ShowPopUpMenu(&help);
             menus().ClosePopUpMenu(&help);
         }},
        {"deactivated while opening",
         [&] {
             // After 0.1 s the panel is still opening. Switching it off stops its animator, so the
             // event that would end the blocking never comes and something else must release it.
             menus().ShowPopUpMenu(&help);
             settle(0.1f);
             help.setActive(false);
         }},
        {"closed while not open", [&] { menus().ClosePopUpMenu(&help); }},
    };
    // Each round ends with an ordinary opening by a tap and a close, which checks that the screen
    // accepts input again and hands the next case a closed panel with the blocker off.
    for (const Case& c : cases) {
        c.act();
        backend.stepFrames(3);
        EXPECT_FALSE(help.activeFlag()) << c.name << ": gone at once, nothing to animate";
        settle(0.3f);
        EXPECT_FALSE(help.activeFlag()) << c.name;
        EXPECT_FALSE(blocking()) << c.name;
        input.tapAt(at("Canvas/ButtonHelp"));
        EXPECT_TRUE(help.activeFlag()) << c.name << ": the screen takes taps again";
        settle(0.3f);
        menus().ClosePopUpMenu(&help);
        settle(0.3f);
    }

    // An open panel that goes away leaves another panel's animation its blocker.
    menus().ShowPopUpMenu(&help);
    settle(0.3f);
    // The second panel has just begun to open and needs the blocker. Releasing it whenever a panel
    // is switched off, without asking whose animation is running, would break this.
    menus().ShowPopUpMenu(&popUp("PopUpOther"));
    help.setActive(false);
    EXPECT_TRUE(blocking());
}

TEST_F(MenuManagerTest, OpeningAPopUpAlreadyOpenChangesNothing) {
    show("Home");
    input.tapAt(at("Canvas/ButtonHelp"));
    // A second request for an open or opening panel must not set the opening trigger again or push
    // another entry: the state would leave Open, the blocker would wait for an event, and one
    // close would leave a stale entry behind.
    menus().ShowPopUpMenu(&popUp("PopUpHelp"));  // while it opens
    settle(0.3f);
    menus().ShowPopUpMenu(&popUp("PopUpHelp"));  // and once it is open
    backend.stepFrames(2);
    EXPECT_EQ(state("PopUpHelp"), "Open");
    EXPECT_FALSE(blocking()) << "no opening animation is waited for";
    EXPECT_EQ(MenuManager::activeMenu, "PopUpHelp");
    EXPECT_EQ(stack(), (Entries{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp"})) << "one entry";

    tapButton("PopUpHelp", "ButtonClose");
    settle(0.3f);
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag());
    EXPECT_EQ(stack(), Entries{"ExitGame"});
    menus().ShowPopUpMenu(&popUp("PopUpHelp"));  // closed, it opens as ever
    backend.stepFrames(1);
    EXPECT_EQ(state("PopUpHelp"), "Opening");
}

TEST_F(MenuManagerTest, TheLastOfOpenAndCloseInOneFrameWins) {
    show("Shop");
    SceneObject& help = popUp("PopUpHelp");
    // Three calls without a frame between them. The close in the middle must leave neither a
    // pending trigger nor a delayed switch-off that could undo the last opening.
    menus().ShowPopUpMenu(&help);
    menus().ClosePopUpMenu(&help);
    menus().ShowPopUpMenu(&help);
    settle(0.3f);
    EXPECT_EQ(state("PopUpHelp"), "Open");
    EXPECT_FALSE(blocking());
}

TEST_F(MenuManagerTest, AMissingPopUpIsAnErrorNotACrash) {
    show("Shop");
    forget();
    // The null is cast to choose the object overload. The close below goes through a name that
    // resolves to nothing, and both must log an error under the manager's object name without
    // touching the stack or the active menu.
    menus().ShowPopUpMenu(static_cast<SceneObject*>(nullptr));
    world().sendMessage(at("Canvas"), "ClosePopUpMenu", std::string("PopUps/PopUpNowhere"));
    const Entries lines = logged();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Canvas: MenuManager: no pop-up to open");
    EXPECT_EQ(lines[1], "Canvas: MenuManager: no pop-up to close");
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(MenuManager::activeMenu, "");
}

// The rate prompt on the first home screen of a run, from the stored launch count.
struct PrefsFolder {
    // A base class of its own because bases are built before members: the folder must exist when
    // the options for PopUpTest are made from it. Listed first, it is also destroyed last, after
    // the backend that writes into it.
    TempDir dir_;
};

class RateCheckTest : private PrefsFolder, public PopUpTest {
protected:
    // Static because it runs before PopUpTest is built, when there is no world or backend to use
    // yet; everything it needs comes in through the argument.
    static HeadlessOptions withFile(const TempDir& dir) {
        HeadlessOptions o = popUpOptions();
        o.preferencePath = dir.file("prefs.json");
        return o;
    }
    RateCheckTest() : PopUpTest(withFile(dir_)) {}
    Preferences& prefs() { return world().preferences(); }
    // Reads the file on disk and not the preferences in memory, so it shows what was really
    // flushed. A file that is not there gives an empty string.
    std::string storedFile() {
        std::ifstream in(dir_.file("prefs.json"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(RateCheckTest, TheSixthLaunchOpensThePromptAndStartsTheCountAgain) {
    prefs().setInt("appStartedNumber", 6);
    show("Home");
    EXPECT_TRUE(popUp("PopUpRate").activeFlag());
    EXPECT_EQ(MenuManager::activeMenu, "PopUpRate");
    EXPECT_EQ(stack(), (Entries{"ExitGame", "ClosePopUpMenuEsc*PopUpRate"}));
    EXPECT_EQ(prefs().getInt("appStartedNumber", -1), 0);
    EXPECT_EQ(Rate::appStartedNumber, 0);
    // The false keeps parse from throwing on bad text. The default of -1 below tells a key that
    // was never written from the 0 that the prompt stores.
    const nlohmann::json stored = nlohmann::json::parse(storedFile(), nullptr, false);
    EXPECT_EQ(stored.value("/values/appStartedNumber/int"_json_pointer, -1), 0)
        << "flushed at once: " << storedFile();
    const Entries lines = logged();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "appStartedNumber 6"), lines.end());

    settle(0.3f);
    tapButton("PopUpRate", "ButtonLater");
    settle(0.3f);
    // Seven would be enough to open the prompt, so only the check having been done once in this
    // run keeps it closed. The count is neither logged nor set back to 0 the second time.
    prefs().setInt("appStartedNumber", 7);
    show("Shop");
    forget();
    show("Home");
    EXPECT_FALSE(popUp("PopUpRate").activeFlag()) << "once per run";
    for (const std::string& line : logged())
        EXPECT_NE(line.rfind("appStartedNumber", 0), 0u);
    EXPECT_EQ(prefs().getInt("appStartedNumber"), 7);
}

TEST_F(RateCheckTest, CountsBelowSixOrAnAnswerKeepThePromptAway) {
    struct Case {
        const char* name;
        int launches;
        int rated;            // -1: never stored
        const char* logLine;  // the count's log line, or null
    };
    // Five is just below the limit of six. Nine is above it, so there the stored answer alone
    // keeps the prompt away, and the count is not even logged. A stored 0 is treated like no
    // answer: the count is still looked at.
    const Case cases[] = {
        {"fifth launch", 5, -1, "appStartedNumber 5"},
        {"rated already", 9, 1, nullptr},
        {"answered no", 5, 0, "appStartedNumber 5"},
    };
    for (const Case& c : cases) {
        // The flag is static and outlives a scene change, so without this reset only the first
        // case would run the check. Deleting the preferences makes sure that -1 really means
        // nothing is stored.
        MenuManager::bStartInterstitalShown = false;
        prefs().deleteAll();
        prefs().setInt("appStartedNumber", c.launches);
        if (c.rated >= 0) prefs().setInt("alreadyRated", c.rated);
        forget();
        show("Home");
        EXPECT_FALSE(popUp("PopUpRate").activeFlag()) << c.name;
        EXPECT_EQ(prefs().getInt("appStartedNumber"), c.launches) << c.name;
        // With nothing stored the value must read as 0, and max(-1, 0) gives just that; 0 and 1
        // pass through unchanged.
        EXPECT_EQ(Rate::alreadyRated, std::max(c.rated, 0)) << c.name;
        const Entries lines = logged();
        const bool counted = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                                 return l.rfind("appStartedNumber", 0) == 0;
                             }) != lines.end();
        EXPECT_EQ(counted, c.logLine != nullptr) << c.name;
        if (c.logLine) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << c.name;
        }
    }
}

}  // namespace
}  // namespace tn::test
