// Rich-text markup around log lines, read back the way a text element and the log read it.

#include "game/util/string_logging_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace tn::test {
namespace {

using Markup = StringLoggingExtensions;

// Wraps messages with the logging helpers and reads the result back through the rich-text parser,
// so that both sides must agree on tags and colour words. shown() parses over a default run, and
// colourNamed() asks the markup's own colour parser for the expected value instead of repeating
// numbers here.
std::vector<TextRun> shown(const std::string& text) {
    return parseRichText(text, TextRun{});
}

Color colourNamed(const char* word) {
    Color c;
    EXPECT_TRUE(parseMarkupColor(word, c)) << word;
    return c;
}

TEST(StringLoggingExtensions, EachHelperStylesItsMessageAsTheTextElementsShowIt) {
    const std::vector<TextRun> lime = shown(Markup::Colored("ready", Colors::lime));
    ASSERT_EQ(lime.size(), 1u);
    EXPECT_EQ(lime[0].text, "ready");
    EXPECT_EQ(lime[0].color, colourNamed("lime"));

    const std::vector<TextRun> code = shown(Markup::Colored("ready", "#ff8800aa"));
    ASSERT_EQ(code.size(), 1u);
    EXPECT_EQ(code[0].color, colourNamed("#ff8800aa"));

    // The helpers apply from the inside out: italics, bold, size, colour. All four cover the same
    // words, so they must merge into one run.
    const std::vector<TextRun> nested = shown(Markup::Colored(
        Markup::Sized(Markup::Bold(Markup::Italics("Menu opened")), 20), Colors::red));
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].text, "Menu opened");
    EXPECT_EQ(nested[0].color, colourNamed("red"));
    EXPECT_EQ(nested[0].size, 20.f);
    EXPECT_TRUE(nested[0].bold);
    EXPECT_TRUE(nested[0].italic);
}

TEST(StringLoggingExtensions, MarkupInsideTheMessageStaysMarkup) {
    const std::vector<TextRun> runs = shown(Markup::Bold("a <i>b</i>"));
    // The bold spans both parts, but the style changes at <i>, which splits the message in two.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "a ");
    EXPECT_FALSE(runs[0].italic);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[1].italic);
}

TEST(StringLoggingExtensions, EveryColourIsAWordTheMarkupKnows) {
    // Walks the enum by number, so it relies on aqua being the first value, yellow the last, and
    // no gaps between. A colour placed outside that range is not visited.
    for (int value = static_cast<int>(Colors::aqua); value <= static_cast<int>(Colors::yellow);
         ++value) {
        const Colors colour = static_cast<Colors>(value);
        const std::vector<TextRun> runs = shown(Markup::Colored("x", colour));
        ASSERT_EQ(runs.size(), 1u) << ToString(colour) << " is shown as plain text";
        // An unknown word would also give a single run, but one whose text still contains the
        // tags.
        EXPECT_EQ(runs[0].text, "x");
    }
}

}  // namespace
}  // namespace tn::test
