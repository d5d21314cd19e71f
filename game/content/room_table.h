#pragma once
// A room's items: records under unique string keys, walked in the order they were added.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/item_data.h"

class RoomTable {
public:
    struct Entry {
        std::string key;
        ItemData data;
    };
    using const_iterator = std::vector<Entry>::const_iterator;

    // Adds `data` under `key` at the end. A key that is already present is refused: the table
    // stays as it was and the call returns false.
    bool add(std::string key, ItemData data);

    // The record stored under `key`, or nullptr; valid until the next add.
    const ItemData* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Entries in insertion order; front and back only for a table that is not empty.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Entry& front() const { return entries_.front(); }
    const Entry& back() const { return entries_.back(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;  // key -> position in entries_
};
