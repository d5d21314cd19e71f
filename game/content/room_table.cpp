/*
 * Records sit in a vector for their order, while a map from key to position, which growth of the
 * vector cannot invalidate, finds them.
 */
#include "game/content/room_table.h"

#include <utility>

bool RoomTable::add(std::string key, ItemData data) {
    if (index_.find(key) != index_.end()) return false;
    // The size before the push is the new record's position; the key is copied here because the
    // next line moves it away.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), std::move(data)});
    return true;
}

const ItemData* RoomTable::find(std::string_view key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].data;
}
