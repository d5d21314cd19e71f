/*
 * Checks the dump that writes the item tables of the eight rooms as one line of JSON. One test
 * compares the raw start of the text; two others parse it and compare rows, field order and number
 * forms. Rooms stand in order from 1, so a room is found at its number less 1. The last test makes
 * sure that a dump leaves the active room alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/content/item_action_type.h"
#include "game/content/items_data.h"
#include "game/content/table_dump.h"
#include "game/content/tool_type.h"

namespace {

using Json = nlohmann::ordered_json;

// Parsing is told not to throw: bad text gives a discarded value, which the callers assert against
// before they read. The ordered JSON type keeps the fields as written, so their order can be
// compared.
Json ParsedDump() {
    const std::string text = nest::DumpTablesJson();
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "the dump is one line ending in a newline";
    return Json::parse(text, nullptr, false);
}

// The result points into dump, so the dump has to outlive it; null means the room has no such key.
const Json* FindRow(const Json& dump, int32_t room, const std::string& key) {
    for (const Json& row : dump["rooms"][room - 1]["rows"]) {
        if (row["key"] == key) return &row;
    }
    return nullptr;
}

}  // namespace

TEST(TableDump, StartsWithTheFirstRowOfRoom1) {
    const std::string expected =
        R"({"rooms":[{"room":1,"rows":[{"key":"Cobweb*1","ACTION":"clean","SCALE":[40,40],)"
        R"("START_POS_ANCHORS":"A1;A3","START_ROT":-45,"END_ROT":-999,"END_POS_ANCHOR":"",)"
        R"("TOOL":"duster","END_SCALE_FACTOR":1,"ITEM_HOLDER":"","DESTROY_WITH_I_H":false,)"
        R"("ITEMS_LIST":"","END_POS_ANCHOR2":"","PREFAB2":""},{"key":"Cobweb*2",)";
    // Compared as raw text, cut off inside the second row, so it also fixes the spacing and the
    // form of the numbers, such as 1 and not 1.0.
    EXPECT_EQ(nest::DumpTablesJson().substr(0, expected.size()), expected);
}

TEST(TableDump, HoldsEveryRowOfEveryRoomInOrder) {
    const Json dump = ParsedDump();
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_EQ(dump["rooms"].size(), 8u);
    const std::vector<std::string> fields = {"key",
                                             "ACTION",
                                             "SCALE",
                                             "START_POS_ANCHORS",
                                             "START_ROT",
                                             "END_ROT",
                                             "END_POS_ANCHOR",
                                             "TOOL",
                                             "END_SCALE_FACTOR",
                                             "ITEM_HOLDER",
                                             "DESTROY_WITH_I_H",
                                             "ITEMS_LIST",
                                             "END_POS_ANCHOR2",
                                             "PREFAB2"};
    size_t total = 0;
    for (int32_t room = 1; room <= 8; ++room) {
        const Json& entry = dump["rooms"][room - 1];
        EXPECT_EQ(entry["room"], room);
        ItemsData::Init(room);
        const RoomTable& table = *ItemsData::ActiveRoom;
        // The loop moves a table iterator along beside the rows, so unequal sizes have to stop the
        // test here, before the iterator can run past the end.
        ASSERT_EQ(entry["rows"].size(), table.size()) << "room " << room;
        auto record = table.begin();
        for (const Json& row : entry["rows"]) {
            std::vector<std::string> names;
            for (const auto& item : row.items())
                names.push_back(item.key());
            EXPECT_EQ(names, fields);
            EXPECT_EQ(row["key"], record->key);
            EXPECT_TRUE(ParseItemActionType(row["ACTION"].get<std::string>()).has_value());
            EXPECT_TRUE(ParseToolType(row["TOOL"].get<std::string>()).has_value());
            ++record;
        }
        total += table.size();
    }
    // Rooms 1 to 4 give 24 + 27 + 30 + 35 = 116 of these, the sizes the item data tests check,
    // which leaves 151 for rooms 5 to 8.
    EXPECT_EQ(total, 267u);
}

TEST(TableDump, NumbersPrintAsWritten) {
    const Json dump = ParsedDump();
    ASSERT_FALSE(dump.is_discarded());
    // The scale factors are floats, and 0.701 widened to double is about 0.70099997, so a dump
    // that printed the widened value would fail here. Whole values have to come out without a
    // decimal part, as with -1 and 0.
    const struct {
        int32_t room;
        const char* key;
        const char* field;
        const char* text;
    } cases[] = {
        {2, "Shorts", "END_SCALE_FACTOR", "0.701"},
        {1, "Pillow_A", "END_ROT", "0.01"},
        {8, "Tiara", "END_SCALE_FACTOR", "0.45"},
        {6, "Ball", "END_SCALE_FACTOR", "0.001"},
        {5, "BrownBook_A", "END_SCALE_FACTOR", "1.2"},
        {3, "Cup2_A", "END_ROT", "-1"},
        {5, "Scissors_A", "END_ROT", "91"},
        {6, "Book_A", "END_ROT", "0"},
        {1, "Stain*1", "START_ROT", "-170"},
        {8, "Poster_A", "SCALE", "[21,22]"},
    };
    for (const auto& c : cases) {
        const Json* row = FindRow(dump, c.room, c.key);
        ASSERT_NE(row, nullptr) << c.room << " " << c.key;
        EXPECT_EQ((*row)[c.field].dump(), c.text) << c.room << " " << c.key << " " << c.field;
    }
}

TEST(TableDump, LeavesActiveRoomAsItWas) {
    ItemsData::Init(5);
    // The dump covers the eight rooms, so if it moves the active-room pointer on the way it has to
    // put it back.
    nest::DumpTablesJson();
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Rooms[4]);
}
