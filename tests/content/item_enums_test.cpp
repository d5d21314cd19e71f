#include <gtest/gtest.h>

#include <string>

#include "game/content/item_action_type.h"
#include "game/content/item_data.h"
#include "game/content/tool_type.h"

TEST(ItemEnums, ActionValuesAndNames) {
    const struct {
        ItemActionType action;
        int32_t value;
        const char* name;
    } cases[] = {
        {ItemActionType::rotate, 0, "rotate"},
        {ItemActionType::move, 1, "move"},
        {ItemActionType::moveAndChangeSprite, 2, "moveAndChangeSprite"},
        {ItemActionType::dispose, 3, "dispose"},
        {ItemActionType::clean, 4, "clean"},
        {ItemActionType::changeSprite, 5, "changeSprite"},
        {ItemActionType::eraseSprite, 6, "eraseSprite"},
        {ItemActionType::hide, 7, "hide"},
        {ItemActionType::none, 8, "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.action), c.value) << c.name;
        EXPECT_STREQ(ToString(c.action), c.name);
        EXPECT_EQ(ParseItemActionType(c.name), c.action) << c.name;
    }
    EXPECT_STREQ(ToString(static_cast<ItemActionType>(9)), "?");
}

TEST(ItemEnums, ToolValuesAndNames) {
    const struct {
        ToolType tool;
        int32_t value;
        const char* name;
    } cases[] = {
        {ToolType::mop, 0, "mop"},       {ToolType::cloth, 1, "cloth"},
        {ToolType::glass, 2, "glass"},   {ToolType::duster, 3, "duster"},
        {ToolType::sponge, 4, "sponge"}, {ToolType::broom, 5, "broom"},
        {ToolType::brush, 6, "brush"},   {ToolType::none, 7, "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.tool), c.value) << c.name;
        EXPECT_STREQ(ToString(c.tool), c.name);
        EXPECT_EQ(ParseToolType(c.name), c.tool) << c.name;
    }
    EXPECT_STREQ(ToString(static_cast<ToolType>(-1)), "?");
}

TEST(ItemEnums, ParsingIsExact) {
    for (const char* bad : {"", "Rotate", "move ", " clean", "4", "moveandchangesprite"}) {
        EXPECT_FALSE(ParseItemActionType(bad).has_value()) << '"' << bad << '"';
    }
    for (const char* bad : {"", "Duster", "brush\t", "3"}) {
        EXPECT_FALSE(ParseToolType(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(ItemData, Defaults) {
    const ItemData d;
    EXPECT_EQ(d.ACTION, ItemActionType::rotate);
    EXPECT_EQ(d.SCALE.x, 45.f);
    EXPECT_EQ(d.SCALE.y, 45.f);
    EXPECT_EQ(d.END_SCALE_FACTOR, 1.f);
    EXPECT_EQ(d.START_ROT, 0);
    EXPECT_EQ(d.END_ROT, -999.f);
    EXPECT_EQ(d.TOOL, ToolType::none);
    EXPECT_FALSE(d.DESTROY_WITH_I_H);
    for (const std::string* s : {&d.END_POS_ANCHOR, &d.START_POS_ANCHORS, &d.ITEM_HOLDER,
                                 &d.ITEMS_LIST, &d.END_POS_ANCHOR2, &d.PREFAB2}) {
        EXPECT_TRUE(s->empty());
    }
}
