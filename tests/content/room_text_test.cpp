/*
 * Checks the ordered table that holds a room's items and the parser that fills one from
 * tab-separated text. The parser takes a header line naming the columns, then one item a row, and
 * returns a table together with an error text. On a fault the error names the line and the table
 * comes back empty. The table is tested by itself first, then the parser with good text and with
 * faulty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/room_table.h"
#include "game/content/room_text_parser.h"

namespace {

std::vector<std::string> Keys(const RoomTable& table) {
    std::vector<std::string> keys;
    for (const RoomTable::Entry& e : table)
        keys.push_back(e.key);
    return keys;
}

}  // namespace

TEST(RoomTable, KeepsInsertionOrderAndRefusesPresentKeys) {
    RoomTable table;
    // Two records that differ in START_ROT, so the lookup below shows which one the table kept
    // after refusing the repeated key.
    ItemData first;
    first.START_ROT = 1;
    ItemData again;
    again.START_ROT = 2;
    EXPECT_TRUE(table.add("Zebra", first));
    EXPECT_TRUE(table.add("Apple", ItemData{}));
    EXPECT_TRUE(table.add("Mango*2", ItemData{}));
    EXPECT_FALSE(table.add("Zebra", again));

    // Sorted keys would begin with Apple, so this tells the order of adding from alphabetical
    // order.
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"Zebra", "Apple", "Mango*2"}));
    ASSERT_NE(table.find("Zebra"), nullptr);
    EXPECT_EQ(table.find("Zebra")->START_ROT, 1);
    // Keys match whole and by case: neither a part of "Mango*2" nor a lower-case "zebra" is found.
    EXPECT_EQ(table.find("Mango"), nullptr);
    EXPECT_FALSE(table.contains("zebra"));
}

TEST(RoomText, ReadsCellsAndKeepsDefaultsForEmptyOnes) {
    // Columns in any order, a comment, a blank line, CRLF endings, spaces around cells and
    // missing trailing cells.
    const nest::ParsedRoomText parsed = nest::ParseRoomText(
        "# a test room\r\n"
        "key\tSCALE\tACTION\tEND_ROT\tSTART_ROT\tEND_SCALE_FACTOR\tTOOL\tDESTROY_WITH_I_H\t"
        "ITEMS_LIST\r\n"
        "\r\n"
        "Stain*1\t30x25\tclean\t-999\t-170\t\tsponge\r\n"
        " Lid_A \t\tchangeSprite\t0.01\t\t0.701\t\tfalse\tCup_B;Plate_B\r\n"
        "Sock\t\tmove\t\t\t0.001\t\ttrue");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(Keys(parsed.table), (std::vector<std::string>{"Stain*1", "Lid_A", "Sock"}));

    // The two tabs after -170 leave END_SCALE_FACTOR empty, so it keeps its default of 1. The row
    // may end at TOOL, with the last two columns left out.
    const ItemData& stain = *parsed.table.find("Stain*1");
    EXPECT_EQ(stain.ACTION, ItemActionType::clean);
    EXPECT_EQ(stain.SCALE.x, 30.f);
    EXPECT_EQ(stain.SCALE.y, 25.f);
    EXPECT_EQ(stain.START_ROT, -170);
    EXPECT_EQ(stain.END_ROT, -999.f);
    EXPECT_EQ(stain.END_SCALE_FACTOR, 1.f);
    EXPECT_EQ(stain.TOOL, ToolType::sponge);

    const ItemData& lid = *parsed.table.find("Lid_A");
    EXPECT_EQ(lid.SCALE.x, 45.f);
    EXPECT_EQ(lid.END_ROT, 0.01f);
    EXPECT_EQ(lid.START_ROT, 0);
    EXPECT_EQ(lid.END_SCALE_FACTOR, 0.701f);
    EXPECT_EQ(lid.TOOL, ToolType::none);
    EXPECT_EQ(lid.ITEMS_LIST, "Cup_B;Plate_B");

    const ItemData& sock = *parsed.table.find("Sock");
    EXPECT_EQ(sock.END_SCALE_FACTOR, 0.001f);
    EXPECT_TRUE(sock.DESTROY_WITH_I_H);
    EXPECT_TRUE(sock.ITEMS_LIST.empty());
}

TEST(RoomText, RejectsFaultyText) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 0: no header line"},
        {"# only a comment\n", "line 1: no header line"},
        {"key\tACTION\tCOLOUR\n", "line 1: unknown column \"COLOUR\""},
        {"key\tACTION\tkey\n", "line 1: column \"key\" twice"},
        {"key\tSCALE\n", "line 1: the header needs"},
        {"key\tACTION\nBox\tmoved\n", "line 2: bad ACTION \"moved\""},
        {"key\tACTION\tSCALE\nBox\tmove\t40\n", "line 2: bad SCALE"},
        {"key\tACTION\tSCALE\nBox\tmove\t40x\n", "line 2: bad SCALE"},
        {"key\tACTION\tSTART_ROT\nBox\tmove\t1.5\n", "line 2: bad START_ROT"},
        {"key\tACTION\tSTART_ROT\nBox\tmove\t3000000000\n", "line 2: bad START_ROT"},
        {"key\tACTION\tEND_ROT\nBox\tmove\t1e3\n", "line 2: bad END_ROT"},
        {"key\tACTION\tEND_SCALE_FACTOR\nBox\tmove\t.5\n", "line 2: bad END_SCALE_FACTOR"},
        {"key\tACTION\tTOOL\nBox\tclean\tDuster\n", "line 2: bad TOOL"},
        {"key\tACTION\tDESTROY_WITH_I_H\nBox\tmove\tyes\n", "line 2: bad DESTROY_WITH_I_H"},
        {"key\tACTION\nBox\tmove\textra\n", "line 2: more cells than columns"},
        {"key\tACTION\n\tmove\n", "line 2: empty key"},
        {"key\tACTION\nBox\n", "line 2: empty ACTION"},
        {"key\tACTION\nBox\tmove\n\nBox\trotate\n", "line 4: key \"Box\" twice"},
    };
    for (const auto& c : cases) {
        const nest::ParsedRoomText parsed = nest::ParseRoomText(c.text);
        // With position 0, rfind() matches at the start of the message alone, so a message may go
        // on after the expected text.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u)
            << "text: " << c.text << "\nerror: " << parsed.error;
        // In the last case a good Box row came before the fault, and even so no partial table is
        // returned.
        EXPECT_TRUE(parsed.table.empty()) << c.text;
    }
}
