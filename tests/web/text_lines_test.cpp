// The text rule as the browser lays it out: wrapping at spaces, overlong words broken between
// letters (never inside an emoji), line heights, alignment and overflow.

#include <gtest/gtest.h>

#include "backends/web/text_lines.h"
#include "web/fake_canvas.h"

namespace tn::test {
namespace {

TextRun run(std::string text, float size = 10.f, bool bold = false) {
    TextRun r;
    r.text = std::move(text);
    r.size = size;
    r.bold = bold;
    return r;
}

std::vector<std::string> lines(const TextBlock& b) {
    std::vector<std::string> out;
    float baseline = -1e9f;
    for (const PlacedText& p : b.pieces) {
        if (p.baseline != baseline) out.emplace_back();
        baseline = p.baseline;
        out.back() += p.text;
    }
    return out;
}

TextBlock layOut(std::vector<TextRun> runs, float width, TextAlign align = TextAlign::Left,
                 TextVAlign valign = TextVAlign::Top, float height = 100.f) {
    EvenFont font;
    return layOutText(runs, width, height, align, valign, 1.f, font);
}

TEST(TextLinesTest, WrapsAtSpacesBreaksAtNewlinesAndSplitsOverlongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"tidy the nest", 1000.f, {"tidy the nest"}},
        // "tidy the" is 4 + 0.5 + 3 letters wide = 37.5 at 5 a letter
        {"tidy the nest", 38.f, {"tidy the", "nest"}},
        {"tidy the nest", 20.f, {"tidy", "the", "nest"}},
        {"one\ntwo", 1000.f, {"one", "two"}},
        {"abcdefgh", 20.f, {"abcd", "efgh"}},
        {"a 🧸🧸🧸", 12.f, {"a", "🧸🧸", "🧸"}},
        {"ab  cd", 0.f, {"ab  cd"}},  // no width: no wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(layOut({run(c.text)}, c.width)), c.lines) << c.text << " in " << c.width;
}

TEST(TextLinesTest, RunsKeepTheirPlacesAcrossLinesAndTheLargestSetsTheLine) {
    const TextBlock b = layOut({run("ab "), run("cd", 20.f, true), run(" ef")}, 1000.f);
    ASSERT_EQ(b.pieces.size(), 3u);
    EXPECT_EQ(b.pieces[1].run, 1u);
    EXPECT_FLOAT_EQ(b.pieces[1].x, 12.5f);  // "ab " at 10
    EXPECT_FLOAT_EQ(b.pieces[2].x, 32.5f);  // then "cd" at 20
    // One line 1.2 × 20 high, its baseline centred for the 20 size: 0.5 × (24 - 20) + 16.
    EXPECT_FLOAT_EQ(b.pieces[0].baseline, 18.f);
    EXPECT_FLOAT_EQ(b.pieces[2].baseline, 18.f);
}

TEST(TextLinesTest, AlignsLinesInTheBoxAndTheBlockOverflowsAwayFromItsEdge) {
    // Two lines of 12 high ("ab" 10 wide, "cdef" 20) in a box 40 × 10.
    const auto place = [](TextAlign a, TextVAlign v) {
        return layOut({run("ab\ncdef")}, 40.f, a, v, 10.f);
    };
    EXPECT_FLOAT_EQ(place(TextAlign::Left, TextVAlign::Top).pieces[0].x, 0.f);
    EXPECT_FLOAT_EQ(place(TextAlign::Center, TextVAlign::Top).pieces[0].x, 15.f);
    EXPECT_FLOAT_EQ(place(TextAlign::Right, TextVAlign::Top).pieces[1].x, 20.f);
    const TextBlock top = place(TextAlign::Left, TextVAlign::Top);
    const TextBlock middle = place(TextAlign::Left, TextVAlign::Middle);
    const TextBlock bottom = place(TextAlign::Left, TextVAlign::Bottom);
    EXPECT_FLOAT_EQ(top.pieces[0].baseline, 9.f);
    EXPECT_FLOAT_EQ(middle.pieces[0].baseline, 9.f - 7.f);  // (10 - 24) / 2
    EXPECT_FLOAT_EQ(bottom.pieces[1].baseline, 21.f - 14.f);
    EXPECT_LT(bottom.top, 0.f) << "the block grows up out of the box";
    EXPECT_FLOAT_EQ(top.bottom, 24.f) << "it covers both lines";
}

TEST(TextLinesTest, LettersKeepAccentsJoinedEmojiAndFlagsTogether) {
    EXPECT_EQ(letterLength("e\xcc\x81x", 0), 3u);                         // e + combining acute
    EXPECT_EQ(letterLength("\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd!", 0), 8u);  // thumbs up + skin tone
    const std::string family = "👩\u200d👧";
    EXPECT_EQ(letterLength(family + "x", 0), family.size());
    EXPECT_EQ(letterLength("🇷🇸x", 0), 8u);
    EXPECT_EQ(letterLength("\xff"
                           "a",
                           0),
              1u)
        << "a broken byte is a letter of its own";
}

}  // namespace
}  // namespace tn::test
