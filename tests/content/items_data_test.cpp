/*
 * Checks that a room's item table is built once, when its number is first asked for, and that the
 * active-room pointer follows valid requests and ignores the rest. Room numbers count from 1 and
 * the array from 0, so room 4 is index 3. The tables are statics shared by the whole program, so
 * the fixture clears them around a test. A small separate check covers the tools a room offers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "game/content/items_data.h"
#include "game/content/room_tools.h"
#include "support/game_statics.h"

namespace {

// A reference, not a copy: the tests compare table addresses, which a copy would change.
const std::array<RoomTable, nest::kRoomCount>& kRooms = ItemsData::Rooms;

// Takes in both neighbours of the valid range and both ends of the type. For the smallest value,
// subtracting 1 to get an index before checking the range would overflow.
constexpr int32_t kOutOfRange[] = {0, nest::kRoomCount + 1, -1, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max()};

bool NoRoomFilledYet() {
    for (const RoomTable& room : kRooms) {
        if (!room.empty()) return false;
    }
    return true;
}

// Every test starts as a launch does: no table built yet.
class ItemsDataInit : public ::testing::Test {
protected:
    ItemsDataInit() { tn::test::resetGameStatics(); }
    ~ItemsDataInit() override { tn::test::resetGameStatics(); }
};

}  // namespace

TEST_F(ItemsDataInit, BeforeAnyRoomActiveRoomIsASeparateEmptyTable) {
    ASSERT_TRUE(NoRoomFilledYet());
    // The pointer is not null even before a room is chosen, so it can be walked as an empty table.
    RoomTable* const initial = ItemsData::ActiveRoom;
    ASSERT_NE(initial, nullptr);
    EXPECT_TRUE(initial->empty());
    for (const RoomTable& room : kRooms)
        EXPECT_NE(initial, &room);

    for (const int32_t room : kOutOfRange)
        ItemsData::Init(room);
    EXPECT_EQ(ItemsData::ActiveRoom, initial);
    EXPECT_TRUE(ItemsData::ActiveRoom->empty());
    EXPECT_TRUE(NoRoomFilledYet());
}

TEST_F(ItemsDataInit, FillsATableOnceAndPointsActiveRoomAtIt) {
    ItemsData::Init(1);
    // The size would also be 24 after a rebuild of the same table; the address of a record is what
    // can show one.
    const ItemData* const firstRecord = &ItemsData::Rooms[0].front().data;
    ItemsData::Init(1);
    EXPECT_EQ(ItemsData::Rooms[0].size(), 24u);
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Rooms[0]);
    EXPECT_EQ(&ItemsData::Rooms[0].front().data, firstRecord) << "records were rebuilt";

    ItemsData::Init(2);
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Rooms[1]);
    EXPECT_EQ(ItemsData::Rooms[1].size(), 27u);
    EXPECT_EQ(ItemsData::Rooms[0].size(), 24u);

    ItemsData::Init(1);
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Rooms[0]);
    EXPECT_EQ(&ItemsData::Rooms[0].front().data, firstRecord);
}

TEST_F(ItemsDataInit, OutOfRangeRoomChangesNothing) {
    ItemsData::Init(4);
    for (const int32_t room : kOutOfRange) {
        ItemsData::Init(room);
        EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Rooms[3]) << room;
    }
    EXPECT_EQ(ItemsData::Rooms[3].size(), 35u);
}

TEST_F(ItemsDataInit, Room3IsWalkedInRowOrder) {
    ItemsData::Init(3);
    ASSERT_EQ(ItemsData::ActiveRoom->size(), 30u);
    EXPECT_EQ(ItemsData::ActiveRoom->front().key, "Cobweb*1");
    EXPECT_EQ(ItemsData::ActiveRoom->back().key, "TeaTowel_A");
}

TEST(RoomTools, EveryRoomOffersDusterBrushSponge) {
    using Tools = std::array<ToolType, 3>;
    const Tools offered = {ToolType::duster, ToolType::brush, ToolType::sponge};
    const Tools nothing = {ToolType::none, ToolType::none, ToolType::none};
    for (int32_t room = 1; room <= 8; ++room)
        EXPECT_EQ(nest::ReturnRoomTools(room), offered) << room;
    for (const int32_t room : kOutOfRange)
        EXPECT_EQ(nest::ReturnRoomTools(room), nothing) << room;
}
