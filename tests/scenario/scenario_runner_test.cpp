// Scenario scripts: parsing, running against a scene with pointer probes, and the game binary.

#include <array>
#include <cstdio>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input/pointer_probe.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"
#include "tools/scenario/scenario_runner.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

struct BadLine {
    const char* script;
    int line;
    const char* message;
};

TEST(ScenarioScriptTest, ReadsEveryCommandWithCommentsAndQuotes) {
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
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].seed, 7u);
    EXPECT_EQ(c[1].text, "Routing");
    EXPECT_EQ(c[1].line, 3);
    EXPECT_FLOAT_EQ(c[2].seconds, 1.5f);
    EXPECT_EQ(c[3].kind, scenario::CommandKind::WaitFrames);
    EXPECT_EQ(c[3].frames, 30);
    EXPECT_EQ(c[4].from.point, (Vec2{640, 360}));
    EXPECT_EQ(c[5].from.path, "Main Camera/Child");
    EXPECT_EQ(c[6].to.point, (Vec2{3, 4}));
    EXPECT_EQ(c[6].frames, scenario::kDefaultDragFrames);
    EXPECT_EQ(c[7].from.path, "A");
    EXPECT_EQ(c[7].to.path, "B");
    EXPECT_EQ(c[7].frames, 5);
    EXPECT_EQ(c[9].from.path, "Table");
    EXPECT_EQ(c[12].text, "say \"hi\" # not a comment");
    EXPECT_EQ(c[14].text, "Door Frame");
    EXPECT_EQ(c[15].text, "Table");
}

TEST(ScenarioScriptTest, ABadLineIsReportedWithItsNumber) {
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
    };
    for (const BadLine& b : cases) {
        std::vector<scenario::Command> c;
        scenario::Failure f;
        EXPECT_FALSE(scenario::parseScript(b.script, c, f)) << b.script;
        EXPECT_EQ(f.line, b.line) << b.script;
        EXPECT_THAT(f.message, HasSubstr(b.message)) << b.script;
    }
}

class ScenarioRunTest : public ::testing::Test {
protected:
    ScenarioRunTest() : backend(testOptions(testData("input"))) {
        registerPointerProbe(backend.world());
    }
    bool run(const std::string& script) {
        scenario::Runner runner(backend, [this](const std::string& l) { printed.push_back(l); });
        return runner.runText(script, failure);
    }
    HeadlessBackend backend;
    std::vector<std::string> printed;
    scenario::Failure failure;
};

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
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0],
              "Table: active=yes position=(0, 0, 0) rotation=0 scale=(1, 1, 1) screen=(640, 360) "
              "layer=Default children=1 components=[BoxCollider2D, PointerProbe]");
    EXPECT_EQ(printed[1], "Nowhere: no object");
    // 1 load + 2 tap + 6 drag + 3 press/move/release + 3 press/move/cancel + 30 + 3
    EXPECT_EQ(backend.world().clock().frameCount, 48u);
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
    for (const BadLine& b : cases) {
        EXPECT_FALSE(run(b.script)) << b.script;
        EXPECT_EQ(failure.line, b.line) << b.script;
        EXPECT_THAT(failure.message, HasSubstr(b.message)) << b.script;
    }
}

TEST_F(ScenarioRunTest, SeedMakesTheRandomNumbersRepeat) {
    ASSERT_TRUE(run("seed 99\n"));
    const int32_t first = backend.world().random().range(0, 1000000);
    ASSERT_TRUE(run("seed 99\n"));
    EXPECT_EQ(backend.world().random().range(0, 1000000), first);
}

// Runs the game binary on a script; returns its exit code and fills `output` (both streams).
int runGame(const TempDir& dir, const std::string& script, std::string& output) {
    dir.write("script.txt", script);
    const std::string cmd = std::string(TIDYNEST_BINARY) + " --headless --quiet --assets " +
                            testData("scenario") + " --prefs " + dir.file("prefs.json") +
                            " --script " + dir.file("script.txt") + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe))
        output += buf.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    EXPECT_THAT(out, HasSubstr("screen=(712, 504)"));
    EXPECT_THAT(out, HasSubstr("passed"));
}

TEST(ScenarioBinaryTest, AFailedExpectationOrBadLineExitsNonZeroNamingTheLine) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(runGame(dir, "load Hall\nwait 2f\nexpect-inactive Lamp\nprint Lamp\n", out), 1);
    EXPECT_THAT(out, HasSubstr("script.txt:3: expected 'Lamp' inactive; it is active")) << out;
    EXPECT_THAT(out, ::testing::Not(HasSubstr("Lamp: active"))) << "stops at the failure";
    out.clear();
    EXPECT_EQ(runGame(dir, "load Hall\n\njump 1 2\n", out), 2);
    EXPECT_THAT(out, HasSubstr("script.txt:3: unknown command 'jump'")) << out;
}

}  // namespace
}  // namespace tn::test
