// The action and tool names the room tables are written in: each reads back as itself, and
// nothing else reads at all.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/content/item_action_type.h"
#include "game/content/tool_type.h"

TEST(ItemEnums, EveryNameReadsBackAsItsOwnValue) {
    std::set<std::string> actions;
    // Walks the enum by value, so it relies on rotate being the first value, none the last, and no
    // gaps between them. A value added outside that range would not be tested.
    for (int v = static_cast<int>(ItemActionType::rotate);
         v <= static_cast<int>(ItemActionType::none); ++v) {
        const auto action = static_cast<ItemActionType>(v);
        EXPECT_EQ(ParseItemActionType(ToString(action)), action) << ToString(action);
        actions.insert(ToString(action));
    }
    // The set drops duplicates, so two actions with the same name would leave fewer than nine.
    EXPECT_EQ(actions.size(), 9u) << "no two actions share a name";

    std::set<std::string> tools;
    for (int v = static_cast<int>(ToolType::mop); v <= static_cast<int>(ToolType::none); ++v) {
        const auto tool = static_cast<ToolType>(v);
        EXPECT_EQ(ParseToolType(ToString(tool)), tool) << ToString(tool);
        tools.insert(ToString(tool));
    }
    EXPECT_EQ(tools.size(), 8u) << "no two tools share a name";
}

TEST(ItemEnums, ParsingIsExact) {
    // Each entry is a near miss of its own kind: empty, wrong case, a space before or after, or a
    // number in place of a name.
    for (const char* bad : {"", "Rotate", "move ", " clean", "4", "moveandchangesprite", "?"}) {
        EXPECT_FALSE(ParseItemActionType(bad).has_value()) << '"' << bad << '"';
    }
    for (const char* bad : {"", "Duster", "brush\t", "3", "?"}) {
        EXPECT_FALSE(ParseToolType(bad).has_value()) << '"' << bad << '"';
    }
}
