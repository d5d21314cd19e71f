// The back key through the engine's input: the scene's default entries, delivery to "Canvas"
// or the main camera's object, the two-second lock and what each entry leaves on the stack.

#include <gtest/gtest.h>

#include "menus/popup_fixture.h"

namespace tn::test {
namespace {

using Entries = std::vector<std::string>;

// Presses the back key and compares what the camera's probe heard, which entries stay on the stack
// and whether the key is locked. Tests load a screen with show(), press through back() or
// input.back(), and use settle() to stay inside the lock or pass it. The probe and the manager
// write to one log, and reading it empties it, so back() uses up the lines of its own press.
// Entries are listed bottom first, and the last one is acted on next.
class BackKeyTest : public PopUpTest {
protected:
    // The back key, then what it made the probe hear.
    Entries back() {
        forget();
        input.back();
        Entries heard;
        // Cuts the six characters of the prefix, so "probe Show second" becomes "Show second". A
        // message sent to the Canvas leaves no such line and gives an empty list.
        for (const std::string& line : logged())
            if (line.rfind("probe ", 0) == 0) heard.push_back(line.substr(6));
        return heard;
    }
};

TEST_F(BackKeyTest, EachSceneLoadStartsTheStackFromItsOwnEntry) {
    struct Case {
        const char* scene;
        Entries stack;
    };
    const Case cases[] = {
        {"Home", {"ExitGame"}}, {"Room", {"btnPauseClick"}}, {"Shop", {}}, {"Home", {"ExitGame"}}};
    for (const Case& c : cases) {
        // Each load begins with a foreign entry on the stack, so the expected lists hold only if
        // loading clears it.
        EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "Leftover");
        show(c.scene);
        EXPECT_EQ(stack(), c.stack) << c.scene;
    }
    // An empty second argument stores the bare name; otherwise the two are joined with a star.
    EscapeButtonManager::AddEscapeButonFunction("btnBackClick", "");
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpHelp");
    EXPECT_EQ(stack(), (Entries{"ExitGame", "btnBackClick", "ClosePopUpMenuEsc*PopUpHelp"}));
}

TEST_F(BackKeyTest, APressActsOnceAndTheKeyRestsForTwoSeconds) {
    show("Home");
    EscapeButtonManager::AddEscapeButonFunction("Show", "first");
    EscapeButtonManager::AddEscapeButonFunction("Show", "second");
    EXPECT_EQ(back(), Entries{"Show second"});
    EXPECT_TRUE(escape().bDisableEsc);
    settle(1.9f);
    EXPECT_TRUE(back().empty()) << "within two seconds of the first press";
    // The ignored press took nothing off. It did not prolong the lock either, which ends at 1.9 +
    // 0.1 = 2 s after the first press.
    EXPECT_EQ(stack(), (Entries{"ExitGame", "Show*first"}));
    settle(0.1f);
    EXPECT_FALSE(escape().bDisableEsc);
    EXPECT_EQ(back(), Entries{"Show first"});
}

TEST_F(BackKeyTest, EntriesGoWhereTheySayAndLeaveTheStackAsTheySay) {
    struct Case {
        const char* name;
        Entries before;
        Entries heard;
        Entries after;
        Entries log;
    };
    const Case cases[] = {
        {"a bare name is taken off and sent", {"ExitGame"}, {"ExitGame"}, {}, {"1    ExitGame"}},
        {"a name and an argument",
         {"btnPauseClick", "Show*menu"},
         {"Show menu"},
         {"btnPauseClick"},
         {"2    Show*menu", "Show"}},
        {"only the text up to a second star",
         {"Show*a*b"},
         {"Show a"},
         {},
         {"1    Show*a*b", "Show"}},
        {"an empty argument", {"Show**b"}, {"Show "}, {}, {"1    Show**b", "Show"}},
        {"a lone pause stays",
         {"btnPauseClick"},
         {"btnPauseClick"},
         {"btnPauseClick"},
         {"1    btnPauseClick"}},
        {"a pause under another is used up",
         {"btnPauseClick", "btnPauseClick"},
         {"btnPauseClick"},
         {"btnPauseClick"},
         {"2    btnPauseClick"}},
        {"a close goes to the Canvas and stays",
         {"ClosePopUpMenuEsc*PopUpGone"},
         {},
         {"ClosePopUpMenuEsc*PopUpGone"},
         {"1    ClosePopUpMenuEsc*PopUpGone", "ClosePopUpMenuEsc"}},
    };
    show("Shop");
    for (const Case& c : cases) {
        // Pushed directly, so the manager has to split raw text such as "Show*a*b" itself.
        for (const std::string& e : c.before)
            EscapeButtonManager::EscapeButonFunctionStack.push(e);
        EXPECT_EQ(back(), c.heard) << c.name;
        forget();
        EXPECT_EQ(stack(), c.after) << c.name;
        show("Shop");  // empties the stack and unlocks the key
    }
    // The log lines of one press, on their own.
    EscapeButtonManager::EscapeButonFunctionStack.push("Show*x");
    forget();
    // Pressed without back(), which would filter out the two lines wanted here: the stack size
    // with the entry, then the message name.
    input.back();
    const Entries lines = logged();
    EXPECT_EQ(Entries(lines.begin(), lines.begin() + 2), (Entries{"1    Show*x", "Show"}));
}

TEST_F(BackKeyTest, AnEmptyStackSendsNothingLogsNothingAndDoesNotLock) {
    show("Shop");
    forget();
    input.back();
    EXPECT_TRUE(logged().empty());
    EXPECT_FALSE(escape().bDisableEsc);
    settle(1.f);
    input.tapAt(at("Canvas/ButtonHelp"));
    settle(0.3f);
    EXPECT_TRUE(back().empty());
    EXPECT_EQ(state("PopUpHelp"), "Closing") << "the key works at once";
    // The empty press was 1 + 0.3 + 1.5 = 2.8 s ago and the real one 1.5 s ago. A wait started by
    // the empty press would have opened the lock by now.
    settle(1.5f);
    EXPECT_TRUE(escape().bDisableEsc) << "the empty press's wait does not cut this lock short";
    settle(0.6f);
    EXPECT_FALSE(escape().bDisableEsc);
}

TEST_F(BackKeyTest, HomeClosesTheHelpFirstThenExits) {
    show("Home");
    input.tapAt(at("Canvas/ButtonHelp"));
    settle(0.3f);
    EXPECT_EQ(stack(), (Entries{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp"}));
    EXPECT_TRUE(back().empty());
    settle(0.3f);
    EXPECT_FALSE(popUp("PopUpHelp").activeFlag());
    EXPECT_EQ(stack(), Entries{"ExitGame"});
    settle(1.8f);
    EXPECT_EQ(back(), Entries{"ExitGame"});
    EXPECT_TRUE(stack().empty());
    // Longer than the lock, so the silence comes from the empty stack.
    settle(2.1f);
    EXPECT_TRUE(back().empty()) << "used up until the home screen loads again";
    EXPECT_TRUE(logged().empty());
}

TEST_F(BackKeyTest, TheRoomsMoreAppsPopUpClosesThenTheKeyPausesForGood) {
    show("Room");
    input.tapAt(at("Canvas/ButtonMoreApps"));
    settle(0.3f);
    // Opening a pop-up in the room adds no entry; the probe pushes this one itself.
    EXPECT_EQ(stack(), (Entries{"btnPauseClick", "btnCloseMoreAppsClick"}));
    EXPECT_EQ(back(), Entries{"btnCloseMoreAppsClick"});
    EXPECT_EQ(stack(), Entries{"btnPauseClick"});
    settle(2.f);
    EXPECT_FALSE(popUp("PopUpOther").activeFlag());
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(back(), Entries{"btnPauseClick"}) << press;
        EXPECT_EQ(stack(), Entries{"btnPauseClick"});
        settle(2.f);
    }
}

TEST_F(BackKeyTest, ASceneLoadOpensTheLockAtOnce) {
    show("Home");
    EXPECT_EQ(back(), Entries{"ExitGame"});
    EXPECT_TRUE(escape().bDisableEsc);
    settle(0.5f);
    show("Room");
    EXPECT_FALSE(escape().bDisableEsc);
    EXPECT_EQ(back(), Entries{"btnPauseClick"});
    // Now 2.1 s after the press on Home but 1.6 s after the one in the room, so only a wait left
    // over from Home could have unlocked the key.
    settle(1.6f);
    EXPECT_TRUE(escape().bDisableEsc) << "the older wait does not open this lock";
}

TEST_F(BackKeyTest, OneManagerLivesThroughEveryScene) {
    EscapeButtonManager* manager = &escape();
    show("Home");
    show("Room");
    show("Shop");
    EXPECT_EQ(&escape(), manager);
    // The same address alone would not reveal a second manager beside the first.
    EXPECT_EQ(world().findComponents<EscapeButtonManager>().size(), 1u);
}

}  // namespace
}  // namespace tn::test
