// Scenario scripts: parsing, running against a scene with pointer probes, and the game binary.

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "game/audio/sound_manager.h"
#include "input/pointer_probe.h"
#include "room/test_room_table.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tools/scenario/scenario_runner.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

// One input that must fail, with the line and message the failure must carry. Both the parser
// tests and the run tests use it, so a case may be refused before it starts or stop partway
// through.
struct BadLine {
    // Held as a std::string, not a char pointer, so that one case can carry a zero byte inside its
    // text.
    std::string script;
    int line;
    // Only a fragment: the tests look for it anywhere in the reported message, so the wording
    // around it may change without breaking them.
    const char* message;
};

// Parses without a game or a scene. The indexes into the result count commands, not lines, because
// comment lines and blank lines yield no command.
TEST(ScenarioScriptTest, ReadsEveryCommandWithCommentsAndQuotes) {
    // The first wait ends in a carriage return and a newline, so the text also covers files with
    // Windows line endings.
    const char* text =
        "# a whole-line comment\n"
        "seed 7\n"
        "load Routing   # trailing comment\n"
        "\n"
        "wait 1.5s\r\n"
        "wait 30f\n"
        "tap 640 360\n"
        "tap @\"Main Camera/Child\"\n"
        "drag 1 2 3 4\n"
        "drag @A @B 5\n"
        "press 10 20\n"
        "move @Table\n"
        "release\n"
        "back\n"
        "expect-log \"say \\\"hi\\\" # not a comment\"\n"
        "expect-active Canvas/Panel\n"
        "expect-inactive \"Door Frame\"\n"
        "print @Table\n";
    std::vector<scenario::Command> c;
    scenario::Failure f;
    ASSERT_TRUE(scenario::parseScript(text, c, f)) << f.line << ": " << f.message;
    // Seventeen lines hold text and one of them is all comment, which leaves sixteen commands.
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].seed, 7u);
    EXPECT_EQ(c[1].text, "Routing");
    EXPECT_EQ(c[1].line, 3);
    // This is the line that ends in a carriage return: it must not be read as part of the unit.
    EXPECT_FLOAT_EQ(c[2].seconds, 1.5f);
    EXPECT_EQ(c[3].kind, scenario::CommandKind::WaitFrames);
    EXPECT_EQ(c[3].frames, 30);
    EXPECT_EQ(c[4].from.point, (Vec2{640, 360}));
    EXPECT_EQ(c[5].from.path, "Main Camera/Child");
    EXPECT_EQ(c[6].to.point, (Vec2{3, 4}));
    // The first drag names no frame count and takes the default; the second one ends in 5 and
    // overrides it.
    EXPECT_EQ(c[6].frames, scenario::kDefaultDragFrames);
    EXPECT_EQ(c[7].from.path, "A");
    EXPECT_EQ(c[7].to.path, "B");
    EXPECT_EQ(c[7].frames, 5);
    EXPECT_EQ(c[9].from.path, "Table");
    // Inside quotes a backslash escapes a quote and # starts no comment, so both come through as
    // plain text.
    EXPECT_EQ(c[12].text, "say \"hi\" # not a comment");
    EXPECT_EQ(c[14].text, "Door Frame");
    // The @ that marks an object path is dropped, so "print @Table" and "print Table" name the
    // same object.
    EXPECT_EQ(c[15].text, "Table");
}

// Covers the commands that look at scenes, texts, buttons, preferences, dates and sounds. An @
// before a path is optional here too: one button line has it and the other does not.
TEST(ScenarioScriptTest, ReadsTheChecksOfWhatAPlayerSees) {
    const char* text =
        "\xEF\xBB\xBF"  // a byte-order mark, as some editors save
        "expect-scene Home\n"
        "expect-text @Canvas/Title \"Level 3\"\n"
        "expect-enabled Canvas/Play\n"
        "expect-disabled @Canvas/Locked\n"
        "set-pref LastLevel -3\n"
        "set-pref Volume 0.5\n"
        "expect-pref VremeQuit \"12/22/2026 6:46:03 PM\"\n"
        "set-date \"2026-12-31 23:59:58\"\n"
        "expect-sound taskCompleted\n";
    std::vector<scenario::Command> c;
    scenario::Failure f;
    ASSERT_TRUE(scenario::parseScript(text, c, f)) << f.line << ": " << f.message;
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, scenario::CommandKind::ExpectScene);
    EXPECT_EQ(c[0].text, "Home") << "the mark is not part of the first word";
    EXPECT_EQ(c[1].text, "Canvas/Title");
    EXPECT_EQ(c[1].shown, "Level 3");
    EXPECT_EQ(c[3].text, "Canvas/Locked");
    // The spelling of a value picks its stored type: -3 is a whole number, 0.5 a float, and
    // anything in quotes a text, even when it looks like a date.
    EXPECT_EQ(c[4].pref.type, scenario::PrefValue::Type::Int);
    EXPECT_EQ(c[4].pref.i, -3);
    EXPECT_EQ(c[5].pref.type, scenario::PrefValue::Type::Float);
    EXPECT_EQ(c[5].pref.f, 0.5f);
    EXPECT_EQ(c[6].pref.type, scenario::PrefValue::Type::String);
    EXPECT_EQ(c[6].pref.s, "12/22/2026 6:46:03 PM");
    EXPECT_EQ(c[7].date, (DateTime{2026, 12, 31, 23, 59, 58}));
    EXPECT_EQ(c[8].text, "taskCompleted");
}

TEST(ScenarioScriptTest, ABadLineIsReportedWithItsNumber) {
    // The case with the zero byte gives its length, 24, because a string built from the bare
    // literal would end at that byte. Columns count from 1: "expect-log" fills 1 to 10, then come
    // the space, the quote and the a, so the zero byte is at column 14.
    const BadLine cases[] = {
        {"load A\ntapp 1 2\n", 2, "unknown command 'tapp'"},
        {"wait 2\n", 1, "expected a time with its unit"},
        {"wait -1s\n", 1, "expected seconds"},
        {"\n\nwait 2.5f\n", 3, "expected frames"},
        {"tap 10\n", 1, "expected the Y of the point"},
        {"tap @\n", 1, "empty object path"},
        {"drag 1 2 3 4 0\n", 1, "number of frames"},
        {"drag @A\n", 1, "missing the end"},
        {"expect-log hello world\n", 1, "quote texts with spaces"},
        {"expect-log \"open\n", 1, "not closed"},
        {"release now\n", 1, "unexpected 'now'"},
        {"seed -3\n", 1, "whole number"},
        {"print\n", 1, "missing object path"},
        // Numbers are read whole and strictly: nothing is cut off or runs for ever.
        {"wait 99999999999s\n", 1, "expected seconds from 0 to 86400"},
        {"wait infs\n", 1, "expected seconds"},
        {"wait 0x10f\n", 1, "expected frames"},
        {"tap 0x10 20\n", 1, "expected the point as X Y"},
        {"tap 1e30 20\n", 1, "expected the point as X Y"},
        {"seed 4294967296\n", 1, "from 0 to 4294967295"},
        {"seed 12abc\n", 1, "from 0 to 4294967295"},
        {"screen 1280\n", 1, "expected a screen size such as 1280x720"},
        {"screen 8x720\n", 1, "(16 to 8192 a side), got '8x720'"},
        {"screen 1280x720 0\n", 1, "pixels per CSS pixel from 0.25 to 8, got '0'"},
        {"screen 1280x720 2 3\n", 1, "unexpected '3'"},
        {"pointer finger\n", 1, "expected touch or mouse, got 'finger'"},
        // Control characters are named, not echoed.
        {std::string("load A\nexpect-log \"a\0b\"\n", 24), 2,
         "a control character (byte 0x00) at column 14"},
        {"tap 1 2\x07\n", 1, "(byte 0x07) at column 8"},
        // The checks of what a player sees.
        {"expect-scene\n", 1, "missing scene name"},
        {"expect-text Canvas/Title\n", 1, "missing the text in quotes"},
        {"set-pref LastLevel\n", 1, "missing the value"},
        {"set-pref LastLevel three\n", 1, "a quoted text, got 'three'"},
        {"set-pref LastLevel 2147483648\n", 1, "from -2147483648 to 2147483647"},
        {"expect-pref VremeQuit inf\n", 1, "a quoted text, got 'inf'"},
        {"set-date \"2026-02-30 10:00:00\"\n", 1, "a date and time such as"},
        {"set-date \"22/12/2026\"\n", 1, "a date and time such as"},
        {"expect-sound bell\n", 1, "unknown sound role 'bell' (buttonClick, menuMusic"},
    };
    for (const BadLine& b : cases) {
        // Made anew for each case, so that a line number or message left by the case before cannot
        // satisfy the checks.
        std::vector<scenario::Command> c;
        scenario::Failure f;
        EXPECT_FALSE(scenario::parseScript(b.script, c, f)) << b.script;
        EXPECT_EQ(f.line, b.line) << b.script;
        EXPECT_THAT(f.message, HasSubstr(b.message)) << b.script;
    }
}

// A headless game on the input test data, shared by all runs within one test. The scene, the frame
// count and the random numbers therefore carry over from one run to the next, while a runner's own
// marks do not.
class ScenarioRunTest : public ::testing::Test {
protected:
    ScenarioRunTest() : backend(testOptions(testData("input"))) {
        // Done before any script loads a scene, because objects in Routing carry PointerProbe
        // components.
        registerPointerProbe(backend.world());
    }
    // Builds a new runner on each call, so log matching starts afresh although the game goes on.
    // Returns false at the first failure and leaves its details in failure, which this method does
    // not clear beforehand.
    bool run(const std::string& script) {
        scenario::Runner runner(backend, [this](const std::string& l) { printed.push_back(l); });
        return runner.runText(script, failure);
    }
    HeadlessBackend backend;
    // Gathers the output of print commands from every run of the test; nothing empties it between
    // runs.
    std::vector<std::string> printed;
    // Worth reading only after a run that returned false.
    scenario::Failure failure;
};

// The expectation table:endDrag appears twice on purpose: a log line is matched only after the
// previous match, so the second one needs the cancelled press to end its own drag and cannot reuse
// the line from the release.
TEST_F(ScenarioRunTest, APassingScriptDrivesTheSceneThroughRoutedInput) {
    const bool ok =
        run("load Routing\n"
            "tap @Table\n"
            "expect-log \"table:down\"\n"
            "expect-log \"table:tap\"\n"
            "drag @Shelf 100 100 4\n"
            "expect-log \"shelf:beginDrag\"\n"
            "expect-log \"shelf:endDrag\"\n"
            "press 640 360\n"
            "move 700 360\n"
            "release\n"
            "expect-log \"table:endDrag\"\n"
            "press 640 360\n"
            "move 700 360\n"
            "cancel\n"
            "expect-log \"table:endDrag\"\n"
            "wait 0.5s\n"
            "wait 3f\n"
            "expect-active Stack/Front\n"
            "expect-inactive Blocker\n"
            "print Table\n"
            "print Nowhere\n");
    ASSERT_TRUE(ok) << failure.line << ": " << failure.message;
    // Printing an object that does not exist gives a line of its own and does not fail the script,
    // so both prints arrive and the run still passes.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0],
              "Table: active=yes position=(0, 0, 0) rotation=0 scale=(1, 1, 1) screen=(640, 360) "
              "layer=Default children=1 components=[BoxCollider2D, PointerProbe]");
    EXPECT_EQ(printed[1], "Nowhere: no object");
    // 1 load + 2 tap + 7 drag (press, the pick-up move, 4 moves, release) + 3 press/move/release
    // + 3 press/move/cancel + 30 + 3
    EXPECT_EQ(backend.world().clock().frameCount, 49u);
}

TEST_F(ScenarioRunTest, TheFirstFailedCommandStopsTheRunWithItsLine) {
    const BadLine cases[] = {
        // Each log line is matched once, in order, after the previous match.
        {"load Routing\ntap @Table\nexpect-log \"table:tap\"\nexpect-log \"table:down\"\n", 4,
         "expected the log line \"table:down\" since the match on line 3; nothing was logged"},
        {"load Routing\ntap @Button\nexpect-log \"table:tap\"\n", 3,
         "the last lines were:\n    \"button:down\"\n    \"button:up\"\n    \"button:tap\""},
        {"load Routing\nexpect-active Blocker\n", 2, "expected 'Blocker' active; it is inactive"},
        {"load Routing\nexpect-inactive Table\n", 2, "expected 'Table' inactive; it is active"},
        {"load Routing\nexpect-inactive Tabel\n", 2, "no object there"},
        {"load Routing\ntap @Blocker\n", 2, "'Blocker' is inactive"},
        {"load Routing\nwait 1f\nrelease\n", 3, "release without a press"},
        {"load Routing\ncancel\n", 2, "cancel without a press"},
        {"load Nowhere\n", 1, "scenes/Nowhere.json"},
    };
    // The cases share one game; a case that needs the scene loads it itself, so none relies on
    // where the one before stopped.
    for (const BadLine& b : cases) {
        EXPECT_FALSE(run(b.script)) << b.script;
        EXPECT_EQ(failure.line, b.line) << b.script;
        EXPECT_THAT(failure.message, HasSubstr(b.message)) << b.script;
    }
}

TEST_F(ScenarioRunTest, SeedMakesTheRandomNumbersRepeat) {
    ASSERT_TRUE(run("seed 99\n"));
    const int32_t first = backend.world().random().range(0, 1000000);
    // Seeding again must put the generator back to its start. Without that, this draw would be the
    // second of the sequence instead of the first one again.
    ASSERT_TRUE(run("seed 99\n"));
    EXPECT_EQ(backend.world().random().range(0, 1000000), first);
}

// The game with the scenario's, the test room's and the sound tests' content.
class ScenarioChecksTest : public ::testing::Test {
protected:
    // The statics are cleared after the backend is built and, in the destructor, before it is
    // destroyed, since a destructor's body runs ahead of its members. Clearing at both ends keeps
    // one test's game state out of the next.
    ScenarioChecksTest() : backend(options()) { resetGameStatics(); }
    ~ScenarioChecksTest() override { resetGameStatics(); }
    // Static because it is called while the backend member is still being built, when the fixture
    // is not yet complete.
    static HeadlessOptions options() {
        HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
        // The test folders are laid over the game's own assets, so scripts can load test scenes
        // such as Panel and TestRoom next to the game's content.
        o.assetOverlays = {testData("scenario"), testData("room"), testData("audio")};
        return o;
    }
    // Each call has its own runner and drops printed lines. Sounds heard in an earlier call do not
    // count for a later one, while the loaded scene and the preferences stay.
    bool run(const std::string& script) {
        scenario::Runner runner(backend, [](const std::string&) {});
        return runner.runText(script, failure);
    }
    HeadlessBackend backend;
    scenario::Failure failure;
};

// The disabled checks cover three different reasons: Locked is not interactable itself, Next sits
// under a canvas group that is not, and Hidden is inactive.
TEST_F(ScenarioChecksTest, TextsButtonsScenesPreferencesAndTheDatePass) {
    const bool ok =
        run("load Panel\n"
            "expect-scene Panel\n"
            "expect-text Canvas/Title \"Level 3\"\n"
            "expect-enabled @Canvas/Play\n"
            "expect-disabled Canvas/Locked\n"
            "expect-disabled Canvas/Faded/Next\n"
            "expect-disabled Canvas/Hidden\n"
            "set-pref LastLevel 3\n"
            "set-pref Volume 0.5\n"
            "set-pref VremeQuit \"22/12/2026 18:46:03\"\n"
            "expect-pref LastLevel 3\n"
            "expect-pref Volume 0.5\n"
            "expect-pref VremeQuit \"22/12/2026 18:46:03\"\n"
            "set-date \"2026-12-31 23:59:58\"\n");
    ASSERT_TRUE(ok) << failure.line << ": " << failure.message;
    // Read back through the preferences themselves, because expect-pref passing in the script
    // would not show which type was stored.
    EXPECT_EQ(backend.preferences().getInt("LastLevel"), 3) << "stored as a whole number";
    EXPECT_TRUE(backend.preferences().hasFloat("Volume"));
    // Setting the date is the script's last command and no wait follows it, so the clock must
    // still show second 58.
    EXPECT_EQ(backend.localClock().now(), (DateTime{2026, 12, 31, 23, 59, 58}));
}

// Type counts as well as value for preferences: the text "3" does not match a stored whole number
// 3, and the message names the type that was found.
TEST_F(ScenarioChecksTest, AFailedCheckSaysWhatItSaw) {
    const BadLine cases[] = {
        {"load Panel\nexpect-scene Home\n", 2, "expected the scene 'Home'; it is 'Panel'"},
        {"load Panel\nexpect-text Canvas/Title \"<b>Level</b> 3\"\n", 2,
         "expected 'Canvas/Title' to show \"<b>Level</b> 3\"; it shows \"Level 3\""},
        {"load Panel\nexpect-text Canvas/Play \"Play\"\n", 2, "'Canvas/Play' has no text"},
        {"load Panel\nexpect-text Canvas/Hidden \"x\"\n", 2, "'Canvas/Hidden' is inactive"},
        {"load Panel\nexpect-enabled Canvas/Locked\n", 2,
         "expected 'Canvas/Locked' enabled; it is not interactable"},
        {"load Panel\nexpect-enabled Canvas/Faded/Next\n", 2,
         "a canvas group above it is not interactable"},
        {"load Panel\nexpect-enabled Canvas/Hidden\n", 2, "enabled; it is inactive"},
        {"load Panel\nexpect-disabled Canvas/Play\n", 2,
         "expected 'Canvas/Play' disabled; it can be pressed"},
        {"load Panel\nexpect-enabled Canvas/Title\n", 2, "'Canvas/Title' has no button"},
        {"load Panel\nexpect-enabled Canvas/Nobody\n", 2, "no object at 'Canvas/Nobody'"},
        {"set-pref LastLevel 3\nexpect-pref LastLevel \"3\"\n", 2,
         "expected the preference \"LastLevel\" to be the text \"3\"; it is the whole number 3"},
        {"set-pref LastLevel 3\nexpect-pref LastLevel 4\n", 2, "it is the whole number 3"},
        {"expect-pref Nothing 1\n", 1, "it is not stored"},
        {"load Panel\nexpect-sound error\n", 2, "no sound manager is loaded"},
        {"load Broken\n", 1, "the scene 'Broken' could not be built: "},
    };
    for (const BadLine& b : cases) {
        // The preferences belong to the backend shared by all cases, so a LastLevel set by one
        // case would otherwise still be stored in the next.
        backend.preferences().deleteAll();
        EXPECT_FALSE(run(b.script)) << b.script;
        EXPECT_EQ(failure.line, b.line) << b.script;
        EXPECT_THAT(failure.message, HasSubstr(b.message)) << b.script;
    }
    // Run once more to check a second part of the same message: the table looks at how it begins,
    // this at the cause it gives.
    run("load Broken\n");
    EXPECT_THAT(failure.message, HasSubstr("Nonsense")) << "the reason is given";
}

// Walks one button through covered and uncovered without reloading: the later runs have no load
// line and act on the scene the first one left in place.
TEST_F(ScenarioChecksTest, AButtonUnderABlockerCannotBePressed) {
    ASSERT_TRUE(run("load Panel\nwait 1f\n")) << failure.message;
    // The veil starts inactive, hence the lookup that includes inactive objects.
    backend.world()
        .findIncludingInactive("Canvas/Veil")
        ->setActive(true);  // a full-screen veil over it all
    EXPECT_FALSE(run("expect-enabled Canvas/Play\n"));
    EXPECT_THAT(failure.message,
                HasSubstr("expected 'Canvas/Play' enabled; 'Canvas/Veil' lies over it"));
    // The two checks must be exact opposites: what makes expect-enabled fail has to make
    // expect-disabled pass.
    EXPECT_TRUE(run("expect-disabled Canvas/Play\n")) << failure.message;
    backend.world().find("Canvas/Veil")->setActive(false);
    EXPECT_TRUE(run("expect-enabled Canvas/Play\n")) << failure.message;
}

// The test room, played by a script as a player would once its start pause is over: a drag that
// brings the vase onto its place, the room's counter, and the sounds that go with it.
TEST_F(ScenarioChecksTest, TheTestRoomPlaysFromAScriptWithItsSounds) {
    // An empty result means the table was taken over; otherwise the text shows up in the test's
    // failure. This comes before the script loads the room.
    ASSERT_EQ(useTestRoomTable(testData("room")), "");
    // The two taskCompleted checks need two separate sounds, one from the vase and one from the
    // picture, because a sound that has been matched is not counted again.
    const bool ok =
        run("load TestRoom\n"
            "wait 2.1s\n"
            "drag @ImageBG/Room1/A1/Vase @ImageBG/Room1/E1 5\n"
            "expect-sound toolClick\n"
            "wait 1s\n"
            "expect-text TaskCounter/Done \"1\"\n"
            "expect-sound taskCompleted\n"
            "tap @ImageBG/Room1/A9/Picture\n"
            "wait 1s\n"
            "expect-sound taskCompleted\n");
    ASSERT_TRUE(ok) << failure.line << ": " << failure.message;
    // The vase was dragged by its path under A1 and is now found under E1, so the drop changed its
    // parent and not just its position.
    EXPECT_EQ(backend.world().find("ImageBG/Room1/E1/Vase")->parent()->name(), "E1");

    // This call makes a new runner, whose listening starts now, so the sounds of the long script
    // above do not satisfy it.
    EXPECT_FALSE(run("expect-sound taskCompleted\n"));
    EXPECT_THAT(failure.message, HasSubstr("since the start; it was not heard"))
        << "a script hears only what it made sound";
    EXPECT_FALSE(
        run("tap @ImageBG/Room1/A17/Picture\n"
            "wait 1s\n"
            "expect-sound taskCompleted\n"
            "expect-sound taskCompleted\n"));
    EXPECT_EQ(failure.line, 4);
    EXPECT_THAT(failure.message,
                HasSubstr("expected the sound 'taskCompleted' since its match on line 3; it was "
                          "not heard"));
}

TEST_F(ScenarioChecksTest, ASilencedEffectIsNotHeard) {
    ASSERT_TRUE(run("load Settings\nwait 1f\n")) << failure.message;
    SoundManager::Instance()->Play_PopUp(0.2f);  // asked for before the switch: plays muted
    EXPECT_FALSE(
        run("tap @Canvas/SoundButton\nexpect-pref SoundOn 0\nwait 0.5s\nexpect-sound popup\n"));
    EXPECT_EQ(failure.line, 4) << failure.message;
    EXPECT_THAT(failure.message, HasSubstr("it was not heard"));
}

TEST_F(ScenarioChecksTest, APlayMutedInItsFrameIsSilenceAndMusicPlayingIsHeard) {
    ASSERT_TRUE(run("load Settings\nwait 1f\n")) << failure.message;
    // One runner is kept for all the texts below, unlike in run(), because the marks left by one
    // text must still hold in the next.
    scenario::Runner script(backend, [](const std::string&) {});  // its marks start now
    const auto says = [&](const std::string& lines) { return script.runText(lines, failure); };
    SoundManager& sound = *SoundManager::Instance();
    sound.Play_Error();
    // No frame has run since the play was asked for; the first one comes with the script's wait.
    sound.MuteAllSounds();  // in the same frame: nothing reaches the speaker
    EXPECT_FALSE(says("wait 1f\nexpect-sound error\n"));
    EXPECT_THAT(failure.message, HasSubstr("it was not heard"));
    // A passing expect-silent also moves the mark for its sound, so the check after the next play
    // looks only at what came later.
    EXPECT_TRUE(says("expect-silent error\n")) << failure.message;

    sound.UnmuteAllSounds();
    sound.Play_Error();
    EXPECT_FALSE(says("wait 1f\nexpect-silent error\n"));
    EXPECT_EQ(failure.line, 2);
    EXPECT_THAT(failure.message,
                HasSubstr("expected no sound 'error' since its match on line 1; it was heard"));
    // The failed expect-silent did not use up the sound, so it can still be matched here.
    EXPECT_TRUE(says("expect-sound error\n")) << failure.message;
    // The mark now lies past the play, yet the check fails because the effect has not finished:
    // silence means no new play and nothing still sounding.
    EXPECT_FALSE(says("expect-silent error\n"));
    EXPECT_THAT(failure.message, HasSubstr("it is sounding now"));

    // No line of this test starts the music. It counts as heard because it is playing at the
    // moment of the check, and it is silent only after the button switches it off.
    EXPECT_FALSE(says("expect-silent gameplayMusic\n")) << "the music plays on";
    EXPECT_TRUE(says("tap @Canvas/MusicButton\nexpect-silent gameplayMusic\n"))
        << failure.line << ": " << failure.message;
}

// Runs the game binary on a script; returns its exit code and fills `output` (both streams).
int runGame(const TempDir& dir, const std::string& script, std::string& output,
            const std::string& flags = "--assets " + testData("scenario")) {
    // The file name matters: failure messages begin with it, as in "script.txt:3:", and the tests
    // look for that.
    dir.write("script.txt", script);
    // The given flags replace the default ones, so a caller that passes its own must name the
    // assets too. Preferences go to the test's folder and are shared by runs that use the same
    // one.
    const std::string cmd = std::string(TIDYNEST_BINARY) + " --headless --quiet " + flags +
                            " --prefs " + dir.file("prefs.json") + " --script " +
                            dir.file("script.txt");
    return runCommand(cmd, output);
}

TEST(ScenarioBinaryTest, ThePassingScriptExitsZeroAndPrintsState) {
    TempDir dir;
    std::string out;
    const int code = runGame(dir,
                             "# the hall, with its lamp\n"
                             "load Hall\n"
                             "tap @Lamp\n"
                             "drag @Lamp @\"Door Frame\" 5\n"
                             "wait 0.25s\n"
                             "expect-active Lamp\n"
                             "expect-inactive Lamp/Shade\n"
                             "print Lamp\n",
                             out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, HasSubstr("Lamp: active=yes position=(1, 2, 0)"));
    // The default screen's centre is (640, 360) and a unit is 72 pixels, so the lamp at (1, 2) is
    // drawn at 640 + 72 = 712 and 360 + 144 = 504.
    EXPECT_THAT(out, HasSubstr("screen=(712, 504)"));
    EXPECT_THAT(out, HasSubstr("passed"));
}

TEST(ScenarioBinaryTest, TheScreenFlagGivesTheGameThatScreen) {
    TempDir dir;
    std::string out;
    // A 4:3 screen is as high as the default one and narrower: the lamp one unit right of the
    // centre and two up sits 72 pixels right of the new centre.
    EXPECT_EQ(runGame(dir, "load Hall\nwait 1f\nprint Lamp\n", out,
                      "--assets " + testData("scenario") + " --screen 960x720"),
              0)
        << out;
    // The centre is now at 960 / 2 = 480, and 480 + 72 = 552. The height is unchanged, so the
    // second number stays 504.
    EXPECT_THAT(out, HasSubstr("screen=(552, 504)"));
}

// The exit code tells the two kinds of failure apart: 1 when a check fails while the script plays,
// 2 when a line cannot be read. Blank lines count towards the reported number in both.
TEST(ScenarioBinaryTest, AFailedExpectationOrBadLineExitsNonZeroNamingTheLine) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(runGame(dir, "load Hall\nwait 2f\nexpect-inactive Lamp\nprint Lamp\n", out), 1);
    EXPECT_THAT(out, HasSubstr("script.txt:3: expected 'Lamp' inactive; it is active")) << out;
    EXPECT_THAT(out, ::testing::Not(HasSubstr("Lamp: active"))) << "stops at the failure";
    // Emptied so that the next check cannot find its text in the first run's output.
    out.clear();
    EXPECT_EQ(runGame(dir, "load Hall\n\njump 1 2\n", out), 2);
    EXPECT_THAT(out, HasSubstr("script.txt:3: unknown command 'jump'")) << out;
}

TEST(ScenarioBinaryTest, AHeadlessRunLeavesThePlayersSavedGameAlone) {
    TempDir home;
    home.write(".local/share/tidynest/prefs.json",
               R"({"values": {"appStartedNumber": {"int": 5}}, "version": 1})");
    // The saved game says 5 starts, but the script expects 1: a headless run must begin with no
    // stored preferences and count only its own start.
    home.write("count.txt", "load Splash\nwait 2f\nexpect-pref appStartedNumber 1\n");
    // An empty XDG_DATA_HOME counts as unset, so the player's data folder falls back to
    // .local/share under the given HOME, where the file above was written. No --prefs is passed,
    // as that would bypass the default being tested.
    const std::string game = "HOME=" + home.path() +
                             " XDG_DATA_HOME= " + std::string(TIDYNEST_BINARY) +
                             " --headless --quiet ";
    // Both ways of running headless are tried, with a script and for a fixed time.
    for (const std::string& run :
         {"--script " + home.file("count.txt"), std::string("--seconds 2")}) {
        std::string out;
        EXPECT_EQ(runCommand(game + run, out), 0) << run << ": " << out;
    }
    std::string out;
    // Had the first script run stored its count anywhere, this one would find 2 and fail.
    EXPECT_EQ(runCommand(game + "--script " + home.file("count.txt"), out), 0)
        << "the same script passes again: " << out;
    std::ifstream saved(home.file(".local/share/tidynest/prefs.json"));
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find("\"int\": 5"), std::string::npos) << text;
}

// Runs the game binary with these flags only; returns its exit code and fills `output`.
int runFlags(const std::string& flags, std::string& output) {
    // Adds neither assets nor preferences, so a test that needs them passes them in its flags.
    const std::string cmd = std::string(TIDYNEST_BINARY) + " --headless --quiet " + flags;
    return runCommand(cmd, output);
}

// A refused flag exits with 2, like an unreadable script, and must not print "passed", so that a
// mistyped command cannot look like a successful run.
TEST(ScenarioBinaryTest, FlagsThatWouldRunNothingAreRefused) {
    TempDir dir;
    // The quotes in "--seconds ''" are for the shell: the game receives an empty argument, and its
    // message shows it between quotes of its own.
    const struct {
        std::string flags;
        const char* message;
    } cases[] = {
        {"--script " + dir.path(), "is a folder, not a file"},
        {"--seconds inf", "--seconds needs a number of seconds from 0 to 86400, not 'inf'"},
        {"--seconds 1e12", "not '1e12'"},
        {"--seconds ''", "not ''"},
        {"--seconds -1", "not '-1'"},
        {"--frames 0", "--frames needs a whole number of frames"},
        {"--seed 4294967296", "--seed needs a whole number from 0 to 4294967295"},
        {"--seed 7x", "not '7x'"},
        {"--screen 1280", "--screen needs a size such as 1280x720"},
        {"--screen 8x720", "not '8x720'"},
        {"--screen 1280x720x2", "not '1280x720x2'"},
        {"--pixel-ratio 0", "--pixel-ratio needs a number from 0.25 to 8, not '0'"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(runFlags(c.flags, out), 2) << c.flags << "\n" << out;
        EXPECT_THAT(out, HasSubstr(c.message)) << c.flags;
        EXPECT_THAT(out, ::testing::Not(HasSubstr("passed"))) << c.flags;
    }
}

TEST(ScenarioBinaryTest, ATestsSceneRunsFromTheGameWithItsOverlay) {
    TempDir dir;
    std::string out;
    // The Panel scene comes from the overlay while the game's own assets stay underneath; these
    // flags take the place of the default ones, which name only the scenario folder.
    const int code = runGame(
        dir,
        "load Panel\n"
        "wait 1f\n"
        "expect-text Canvas/Title \"Level 3\"\n"
        "expect-enabled @Canvas/Play\n",
        out, std::string("--assets ") + TIDYNEST_ASSET_DIR + " --overlay " + testData("scenario"));
    EXPECT_EQ(code, 0) << out;
}

TEST(ScenarioBinaryTest, ABrokenSettingsFileStopsTheStartNamingTheFile) {
    TempDir dir;
    // The JSON breaks off after the colon, so the file exists but cannot be parsed.
    dir.write("assets/settings/input.json", R"({"dragThreshold": )");
    std::string out;
    // The flags themselves are valid, so the exit code is 1 and not the 2 of a refused flag.
    EXPECT_EQ(runFlags("--assets " + dir.file("assets") + " --prefs " + dir.file("prefs.json") +
                           " --seconds 1",
                       out),
              1);
    EXPECT_THAT(out, HasSubstr("the game could not start"));
    EXPECT_THAT(out, HasSubstr("settings/input.json")) << out;
    EXPECT_THAT(out, ::testing::Not(HasSubstr("ran "))) << "nothing ran";
}

}  // namespace
}  // namespace tn::test
