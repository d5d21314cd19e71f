// Markup in texts turned into styled runs.

#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace tn::test {
namespace {

// A run written compactly: text, then the style flags that differ from the base.
struct WantRun {
    // A row that gives only the text expects the base look. The defaults below must therefore
    // match the base run used by the test: white, size 24, neither bold nor italic.
    std::string text;
    Color color = {1, 1, 1, 1};
    float size = 24.f;
    bool bold = false;
    bool italic = false;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kLime{0, 1, 0, 1};

// A tag that is unknown, has a bad value or lacks its partner is kept as literal text in the
// surrounding run, and it does not split that run.
TEST(RichTextTest, TagsBecomeRunsAndBadTagsStayText) {
    struct Case {
        const char* markup;
        std::vector<WantRun> runs;
    };
    // Styles nest and unwind: after the inner size of 20 closes, "out" is back at 10. Where tags
    // overlap, </b> closes the bold although <i> is still open, so <i> stays as bold text and "
    // tail" has the base look. In #ff000080 the last pair is the alpha, 0x80 = 128 of 255. Tags
    // around nothing give no run at all.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"", {}},
        {"a <b>bold</b> word", {{"a "}, {"bold", {1, 1, 1, 1}, 24, true}, {" word"}}},
        {"<i>lean</i>", {{"lean", {1, 1, 1, 1}, 24, false, true}}},
        {"<color=red>x</color>", {{"x", kRed}}},
        {"<color=lime>ready</color>", {{"ready", kLime}}},
        {"<color=#00ff00>g</color>", {{"g", kLime}}},
        {"<color=#ff000080>h</color>", {{"h", {1, 0, 0, 128 / 255.f}}}},
        {"<color=\"red\">q</color>", {{"q", kRed}}},
        {"<size=40>big</size>", {{"big", {1, 1, 1, 1}, 40}}},
        {"<b>1<i>2<color=red>3</color></i></b>4",
         {{"1", {1, 1, 1, 1}, 24, true},
          {"2", {1, 1, 1, 1}, 24, true, true},
          {"3", kRed, 24, true, true},
          {"4"}}},
        {"<size=10><size=20>in</size>out</size>",
         {{"in", {1, 1, 1, 1}, 20}, {"out", {1, 1, 1, 1}, 10}}},
        {"<u>under</u>", {{"<u>under</u>"}}},
        {"<b>never closed", {{"<b>never closed"}}},
        {"stray</b> close", {{"stray</b> close"}}},
        {"<color=mauve>m</color>", {{"<color=mauve>m</color>"}}},
        {"<color=#12345>m</color>", {{"<color=#12345>m</color>"}}},
        {"<size=-3>s</size>", {{"<size=-3>s</size>"}}},
        {"<size=>s</size>", {{"<size=>s</size>"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"<b>open <i>inside</b> tail", {{"open <i>inside", {1, 1, 1, 1}, 24, true}, {" tail"}}},
        {"<b></b>", {}},
    };
    TextRun base;
    base.size = 24.f;
    const auto expectRuns = [](const std::vector<TextRun>& got, const Case& c, const char* how) {
        // The fatal check leaves only this lambda, so a wrong count never indexes past the wanted
        // runs, and the remaining cases still go on.
        ASSERT_EQ(got.size(), c.runs.size()) << c.markup << how;
        for (size_t i = 0; i < got.size(); ++i) {
            const WantRun& want = c.runs[i];
            EXPECT_EQ(got[i].text, want.text) << c.markup << how;
            EXPECT_NEAR(got[i].color.r, want.color.r, 1e-3f) << c.markup << how;
            EXPECT_NEAR(got[i].color.g, want.color.g, 1e-3f) << c.markup << how;
            EXPECT_NEAR(got[i].color.b, want.color.b, 1e-3f) << c.markup << how;
            EXPECT_NEAR(got[i].color.a, want.color.a, 1e-3f) << c.markup << how;
            EXPECT_FLOAT_EQ(got[i].size, want.size) << c.markup << how;
            EXPECT_EQ(got[i].bold, want.bold) << c.markup << how;
            EXPECT_EQ(got[i].italic, want.italic) << c.markup << how;
        }
    };
    // Each case alone, then all of them through one parser into one list, each written over
    // the runs of the case before: nothing of an earlier text may show through.
    RichTextParser kept;
    std::vector<TextRun> reused;
    for (const Case& c : cases) {
        expectRuns(parseRichText(c.markup, base), c, "");
        // The order of the rows matters here. The empty text follows "plain", so the list must
        // shrink from one run to none, and the red "x" follows an italic run whose flag must be
        // gone.
        kept.parse(c.markup, base, reused);
        expectRuns(reused, c, " (parsed over the case before)");
    }
}

}  // namespace
}  // namespace tn::test
