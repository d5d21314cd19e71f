// Rich-text markup around log lines.

#include "game/util/string_logging_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Markup = StringLoggingExtensions;

TEST(StringLoggingExtensions, WrapsTheMessageInEachTag) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {Markup::Colored("ready", Colors::lime), "<color=lime>ready</color>"},
        {Markup::Colored("ready", Colors::aqua), "<color=aqua>ready</color>"},
        {Markup::Colored("ready", Colors::yellow), "<color=yellow>ready</color>"},
        {Markup::Colored("ready", "#ff8800aa"), "<color=#ff8800aa>ready</color>"},
        {Markup::Sized("x", 20), "<size=20>x</size>"},
        {Markup::Sized("x", -3), "<size=-3>x</size>"},
        {Markup::Bold("loud"), "<b>loud</b>"},
        {Markup::Italics("soft"), "<i>soft</i>"},
        {Markup::Bold(""), "<b></b>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(StringLoggingExtensions, MarkupInsideTheMessageStaysAndTagsNest) {
    EXPECT_EQ(Markup::Bold("<i>a</i> & <b>"), "<b><i>a</i> & <b></b>");
    EXPECT_EQ(Markup::Colored(Markup::Sized(Markup::Italics("Menu opened"), 14), Colors::red),
              "<color=red><size=14><i>Menu opened</i></size></color>");
}

TEST(StringLoggingExtensions, ColourWordsInTheirOrder) {
    const std::vector<std::string> words = {
        "aqua",  "black",  "blue",      "brown",  "cyan",    "darkblue", "fuchsia",
        "green", "grey",   "lightblue", "lime",   "magenta", "maroon",   "navy",
        "olive", "purple", "red",       "silver", "teal",    "white",    "yellow"};
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(ToString(static_cast<Colors>(i)), words[i]) << "value " << i;
    EXPECT_STREQ(ToString(static_cast<Colors>(21)), "?");
}

}  // namespace
