#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "game/content/items_data.h"
#include "game/content/room_tools.h"
#include "support/game_statics.h"

namespace {

const std::array<RoomTable*, 8> kRooms = {
    &ItemsData::Room1, &ItemsData::Room2, &ItemsData::Room3, &ItemsData::Room4,
    &ItemsData::Room5, &ItemsData::Room6, &ItemsData::Room7, &ItemsData::Room8,
};

constexpr int32_t kOutOfRange[] = {0, 9, -1, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max()};

bool NoRoomFilledYet() {
    for (const RoomTable* room : kRooms) {
        if (!room->empty()) return false;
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
    RoomTable* const initial = ItemsData::ActiveRoom;
    ASSERT_NE(initial, nullptr);
    EXPECT_TRUE(initial->empty());
    for (const RoomTable* room : kRooms)
        EXPECT_NE(initial, room);

    for (const int32_t room : kOutOfRange)
        ItemsData::Init(room);
    EXPECT_EQ(ItemsData::ActiveRoom, initial);
    EXPECT_TRUE(ItemsData::ActiveRoom->empty());
    EXPECT_TRUE(NoRoomFilledYet());
}

TEST_F(ItemsDataInit, FillsATableOnceAndPointsActiveRoomAtIt) {
    ItemsData::Init(1);
    const ItemData* const firstRecord = &ItemsData::Room1.front().data;
    ItemsData::Init(1);
    EXPECT_EQ(ItemsData::Room1.size(), 24u);
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room1);
    EXPECT_EQ(&ItemsData::Room1.front().data, firstRecord) << "records were rebuilt";

    ItemsData::Init(2);
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room2);
    EXPECT_EQ(ItemsData::Room2.size(), 27u);
    EXPECT_EQ(ItemsData::Room1.size(), 24u);

    ItemsData::Init(1);
    EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room1);
    EXPECT_EQ(&ItemsData::Room1.front().data, firstRecord);
}

TEST_F(ItemsDataInit, OutOfRangeRoomChangesNothing) {
    ItemsData::Init(4);
    for (const int32_t room : kOutOfRange) {
        ItemsData::Init(room);
        EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room4) << room;
    }
    EXPECT_EQ(ItemsData::Room4.size(), 35u);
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
