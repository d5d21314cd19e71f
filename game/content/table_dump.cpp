/*
 * Builds the report by initialising each room in turn, reading the table that
 * ItemsData::ActiveRoom then points to, and turning every entry into one JSON row. ActiveRoom is
 * shared state, so it is saved first and put back at the end.
 */
#include "game/content/table_dump.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/shortest_decimal.h"
#include "game/content/items_data.h"
#include "game/content/room_count.h"

namespace nest {

namespace {

using Json = nlohmann::ordered_json;

// The float as its shortest round-trip decimal: an integer when it is integral, so 40.f prints
// as 40 and 0.01f as 0.01 rather than 0.009999999776.
Json Number(float value) {
    // The bound keeps the cast to int64_t in range; infinities and NaN fail isfinite and go to
    // shortestDecimal. So -999.f becomes the integer -999, while 0.701f takes the decimal path.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f) {
        return static_cast<int64_t>(value);
    }
    return tn::shortestDecimal(value);
}

Json Row(const RoomTable::Entry& entry) {
    const ItemData& d = entry.data;
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // fields in the report.
    Json row;
    row["key"] = entry.key;
    row["ACTION"] = ToString(d.ACTION);
    row["SCALE"] = Json::array({Number(d.SCALE.x), Number(d.SCALE.y)});
    row["START_POS_ANCHORS"] = d.START_POS_ANCHORS;
    row["START_ROT"] = d.START_ROT;
    row["END_ROT"] = Number(d.END_ROT);
    row["END_POS_ANCHOR"] = d.END_POS_ANCHOR;
    row["TOOL"] = ToString(d.TOOL);
    row["END_SCALE_FACTOR"] = Number(d.END_SCALE_FACTOR);
    row["ITEM_HOLDER"] = d.ITEM_HOLDER;
    row["DESTROY_WITH_I_H"] = d.DESTROY_WITH_I_H;
    row["ITEMS_LIST"] = d.ITEMS_LIST;
    row["END_POS_ANCHOR2"] = d.END_POS_ANCHOR2;
    row["PREFAB2"] = d.PREFAB2;
    return row;
}

}  // namespace

std::string DumpTablesJson() {
    RoomTable* const active = ItemsData::ActiveRoom;
    Json rooms = Json::array();
    for (int32_t room = 1; room <= kRoomCount; ++room) {
        ItemsData::Init(room);
        Json rows = Json::array();
        for (const RoomTable::Entry& entry : *ItemsData::ActiveRoom)
            rows.push_back(Row(entry));
        rooms.push_back(Json{{"room", room}, {"rows", std::move(rows)}});
    }
    // Init moved this pointer on with every room; without the restore the caller would be left on
    // the last one.
    ItemsData::ActiveRoom = active;
    return Json{{"rooms", std::move(rooms)}}.dump() + "\n";
}

}  // namespace nest
