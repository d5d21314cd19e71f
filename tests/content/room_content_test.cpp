// Checks the eight built-in room tables: the rules that every room's content keeps, and the
// shape of each room as designed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/content/items_data.h"

namespace {

// Keeps empty parts: "A1;" gives "A1" and "", and an empty text gives one empty part. The start
// anchor test relies on this to catch a stray separator.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t sep = text.find(';', start);
        // At the last part sep is npos, so the length is far too large and substr stops at the end
        // of the text.
        parts.push_back(text.substr(start, sep - start));
        if (sep == std::string::npos) return parts;
        start = sep + 1;
    }
}

// For fields that may be empty: an empty text gives no parts here, where Split gives one.
std::vector<std::string> SplitDroppingEmpty(const std::string& text) {
    std::vector<std::string> parts = Split(text);
    parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
    return parts;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "Cobweb*2" -> "Cobweb": the object template and the name of the created object.
std::string TemplateName(const std::string& key) {
    // Without a '*' find returns npos, and substr then gives the whole key.
    return key.substr(0, key.find('*'));
}

// The name under which a holder records a placed item: every "_A" becomes "_B".
std::string PlacedName(const std::string& key) {
    std::string name = TemplateName(key);
    // The search goes on behind the replaced text. "Cup2_A" becomes "Cup2_B", and a name without
    // "_A" comes back unchanged.
    for (size_t at = name.find("_A"); at != std::string::npos; at = name.find("_A", at + 2)) {
        name.replace(at, 2, "_B");
    }
    return name;
}

// "A12" with prefix 'A' -> 12; 0 when the name is not of that form.
int32_t AnchorNumber(const std::string& name, char prefix) {
    // A leading zero is refused, so "A07" cannot stand beside "A7" as a second name for the same
    // anchor. "A0" fails too, which leaves 0 free to mean malformed.
    if (name.size() < 2 || name[0] != prefix || name[1] == '0') return 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
    }
    return std::stoi(name.substr(1));
}

// The room must be 1 to 8: for another number Init leaves ActiveRoom alone, and the table of the
// room asked for before would come back. Each room has its own table, filled once, so the
// reference stays good after later calls.
const RoomTable& Room(int32_t room) {
    ItemsData::Init(room);
    return *ItemsData::ActiveRoom;
}

bool UsesEndAnchor(ItemActionType action) {
    return action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite ||
           action == ItemActionType::changeSprite;
}

}  // namespace

TEST(RoomContent, StartAnchorsAreWellFormedAndUsedOnce) {
    for (int32_t room = 1; room <= 8; ++room) {
        // A new map for each room: the same anchor name may return in another room, but not twice
        // in one.
        std::map<std::string, std::string> owner;
        for (const RoomTable::Entry& e : Room(room)) {
            // Split and not SplitDroppingEmpty, so an item without a start anchor gives an empty
            // name, whose number 0 fails the check.
            for (const std::string& anchor : Split(e.data.START_POS_ANCHORS)) {
                EXPECT_GT(AnchorNumber(anchor, 'A'), 0)
                    << "room " << room << " " << e.key << ": start anchor \"" << anchor << '"';
                // emplace leaves an existing entry as it is, so on a clash it still points at the
                // first owner and the message can name both items.
                const auto [it, fresh] = owner.emplace(anchor, e.key);
                EXPECT_TRUE(fresh) << "room " << room << ": " << anchor << " in " << it->second
                                   << " and " << e.key;
            }
        }
    }
}

TEST(RoomContent, EndAnchorsAreSharedOnlyByInterchangeablePairs) {
    for (int32_t room = 1; room <= 8; ++room) {
        const RoomTable& table = Room(room);
        std::map<std::string, std::vector<const RoomTable::Entry*>> users;
        for (const RoomTable::Entry& e : table) {
            const std::vector<std::string> alternatives =
                SplitDroppingEmpty(e.data.END_POS_ANCHOR2);
            // Checked both ways: an item that needs an end anchor must have one, and an item with
            // another action must not.
            EXPECT_EQ(!e.data.END_POS_ANCHOR.empty(), UsesEndAnchor(e.data.ACTION))
                << "room " << room << " " << e.key;
            // The two lists go together by position, so their lengths must match; which template
            // belongs to which anchor is not checked here.
            EXPECT_EQ(alternatives.size(), SplitDroppingEmpty(e.data.PREFAB2).size())
                << "room " << room << " " << e.key << ": alternatives and templates pair up";
            std::vector<std::string> anchors = alternatives;
            if (!e.data.END_POS_ANCHOR.empty()) anchors.push_back(e.data.END_POS_ANCHOR);
            for (const std::string& anchor : anchors) {
                EXPECT_GT(AnchorNumber(anchor, 'E'), 0)
                    << "room " << room << " " << e.key << ": end anchor \"" << anchor << '"';
                users[anchor].push_back(&e);
            }
        }
        for (const auto& [anchor, entries] : users) {
            // An anchor with one user needs no further check. Sharing is allowed between two items
            // that can swap places: one with E3 and the alternative E4, the other with E4 and the
            // alternative E3. Both anchors then have two users, and each item lists the other's
            // main anchor.
            if (entries.size() == 1) continue;
            ASSERT_EQ(entries.size(), 2u) << "room " << room << ": " << anchor;
            const ItemData& a = entries[0]->data;
            const ItemData& b = entries[1]->data;
            EXPECT_TRUE(Contains(SplitDroppingEmpty(a.END_POS_ANCHOR2), b.END_POS_ANCHOR) &&
                        Contains(SplitDroppingEmpty(b.END_POS_ANCHOR2), a.END_POS_ANCHOR))
                << "room " << room << ": " << entries[0]->key << " and " << entries[1]->key
                << " share " << anchor << " without naming each other's end anchors";
        }
    }
}

TEST(RoomContent, HoldersListExactlyTheirDependents) {
    for (int32_t room = 1; room <= 8; ++room) {
        const RoomTable& table = Room(room);
        // A multiset, because several copies of an item lose their "*1" and "*2" and end up with
        // the same name; the holder has to list that name as many times as there are copies.
        std::map<std::string, std::multiset<std::string>> dependents;
        for (const RoomTable::Entry& e : table) {
            if (e.data.ITEM_HOLDER.empty()) {
                EXPECT_FALSE(e.data.DESTROY_WITH_I_H) << "room " << room << " " << e.key;
                continue;
            }
            const ItemData* holder = table.find(e.data.ITEM_HOLDER);
            ASSERT_NE(holder, nullptr)
                << "room " << room << " " << e.key << ": holder " << e.data.ITEM_HOLDER;
            EXPECT_TRUE(e.data.ACTION == ItemActionType::move ||
                        e.data.ACTION == ItemActionType::moveAndChangeSprite)
                << "room " << room << " " << e.key;
            EXPECT_TRUE(holder->ACTION == ItemActionType::changeSprite ||
                        holder->ACTION == ItemActionType::eraseSprite)
                << "room " << room << " holder " << e.data.ITEM_HOLDER;
            // One direction only: what goes into an erased holder must vanish with it, while an
            // item in a holder that changes its picture may have the flag or not.
            if (holder->ACTION == ItemActionType::eraseSprite) {
                EXPECT_TRUE(e.data.DESTROY_WITH_I_H)
                    << "room " << room << " " << e.key << " goes into an erased holder";
            }
            // Stored under the name the holder will record, so "Cup2_A" is expected in the list as
            // "Cup2_B".
            dependents[e.data.ITEM_HOLDER].insert(PlacedName(e.key));
        }
        // Needs a second pass, since a dependent may stand before or after its holder in the table
        // and the sets are complete only now.
        for (const RoomTable::Entry& e : table) {
            const std::vector<std::string> listed = SplitDroppingEmpty(e.data.ITEMS_LIST);
            // For an item that nobody names as holder, the map gives an empty set, so its list
            // must be empty too. The order within a list does not matter here.
            EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()), dependents[e.key])
                << "room " << room << " holder " << e.key;
        }
    }
}

TEST(RoomContent, OnlyPictureChangingItemsHaveUntidyKeys) {
    for (int32_t room = 1; room <= 8; ++room) {
        for (const RoomTable::Entry& e : Room(room)) {
            const bool changesPicture = e.data.ACTION == ItemActionType::moveAndChangeSprite ||
                                        e.data.ACTION == ItemActionType::changeSprite;
            // Holds both ways, and for the whole key: "Cup_A*1" would not count as ending in "_A".
            EXPECT_EQ(EndsWith(e.key, "_A"), changesPicture) << "room " << room << " " << e.key;
        }
    }
}

TEST(RoomContent, EachKindOfDirtTakesItsTool) {
    for (int32_t room = 1; room <= 8; ++room) {
        for (const RoomTable::Entry& e : Room(room)) {
            const std::string name = TemplateName(e.key);
            // The name must match exactly once the copy number is cut off, so "Stain*3" takes the
            // sponge. A new kind of dirt has to be added here, or its tool will be reported as
            // wrong.
            const ToolType expected = name == "Cobweb"  ? ToolType::duster
                                      : name == "Stain" ? ToolType::sponge
                                      : name == "Dirt"  ? ToolType::brush
                                                        : ToolType::none;
            EXPECT_EQ(e.data.TOOL, expected) << "room " << room << " " << e.key;
            // Cleaning and having a tool go together: an item with any other action must have
            // none.
            EXPECT_EQ(e.data.ACTION == ItemActionType::clean, expected != ToolType::none)
                << "room " << room << " " << e.key;
        }
    }
}

TEST(RoomContent, RoomOverview) {
    struct Overview {
        int32_t room;
        size_t rows;
        int32_t rotate, move, moveAndChangeSprite, dispose;
        int32_t duster, sponge, brush;
        int32_t changeSprite, eraseSprite;
        int32_t startAnchors, lastStart;
        std::set<int32_t> startGaps;
        int32_t endAnchors, lastEnd;
        std::set<int32_t> endGaps;
    };
    // The columns follow the order of the fields above. In room 1 the actions add up to the rows:
    // 3 + 10 + 2 + 0, then 2 + 2 + 2 for the tools, then 2 + 1, which makes 24. Its start anchors
    // run to 36 without 22, so there are 35, and its end anchors run to 15 without 13, so there
    // are 14.
    const Overview rooms[] = {
        {1, 24, 3, 10, 2, 0, 2, 2, 2, 2, 1, 35, 36, {22}, 14, 15, {13}},
        {2, 27, 0, 15, 4, 0, 2, 2, 2, 1, 1, 36, 37, {33}, 20, 20, {}},
        {3, 30, 0, 5, 10, 6, 2, 3, 2, 2, 0, 32, 32, {}, 17, 17, {}},
        {4, 35, 7, 8, 7, 6, 2, 2, 2, 1, 0, 40, 40, {}, 16, 16, {}},
        {5, 35, 4, 6, 7, 6, 3, 3, 3, 2, 1, 47, 48, {32}, 15, 15, {}},
        {6, 39, 5, 18, 2, 6, 3, 2, 2, 1, 0, 48, 48, {}, 21, 21, {}},
        {7, 38, 3, 10, 6, 7, 3, 3, 3, 2, 1, 42, 42, {}, 18, 18, {}},
        {8, 39, 4, 15, 7, 0, 3, 3, 3, 3, 1, 39, 39, {}, 25, 25, {}},
    };
    size_t total = 0;
    for (const Overview& want : rooms) {
        SCOPED_TRACE("room " + std::to_string(want.room));
        const RoomTable& table = Room(want.room);
        std::map<ItemActionType, int32_t> actions;
        std::map<ToolType, int32_t> tools;
        std::set<int32_t> starts, ends;
        for (const RoomTable::Entry& e : table) {
            ++actions[e.data.ACTION];
            if (e.data.ACTION == ItemActionType::clean) ++tools[e.data.TOOL];
            for (const std::string& a : Split(e.data.START_POS_ANCHORS)) {
                // A malformed name becomes 0, which is never among the wanted numbers, so the
                // comparison of the sets reports it.
                starts.insert(AnchorNumber(a, 'A'));
            }
            // Alternatives count as well, but an anchor shared by two items enters the set once,
            // so the overview gives the number of places and not of uses.
            std::vector<std::string> endNames = SplitDroppingEmpty(e.data.END_POS_ANCHOR2);
            if (!e.data.END_POS_ANCHOR.empty()) endNames.push_back(e.data.END_POS_ANCHOR);
            for (const std::string& a : endNames)
                ends.insert(AnchorNumber(a, 'E'));
        }
        total += table.size();
        EXPECT_EQ(table.size(), want.rows);
        // An action no item has is missing from the map, and the lookup then gives 0, which is
        // what a room without such items expects.
        EXPECT_EQ(actions[ItemActionType::rotate], want.rotate);
        EXPECT_EQ(actions[ItemActionType::move], want.move);
        EXPECT_EQ(actions[ItemActionType::moveAndChangeSprite], want.moveAndChangeSprite);
        EXPECT_EQ(actions[ItemActionType::dispose], want.dispose);
        EXPECT_EQ(actions[ItemActionType::changeSprite], want.changeSprite);
        EXPECT_EQ(actions[ItemActionType::eraseSprite], want.eraseSprite);
        EXPECT_EQ(actions[ItemActionType::hide], 0);
        EXPECT_EQ(actions[ItemActionType::none], 0);
        EXPECT_EQ(tools[ToolType::duster], want.duster);
        EXPECT_EQ(tools[ToolType::sponge], want.sponge);
        EXPECT_EQ(tools[ToolType::brush], want.brush);
        EXPECT_EQ(actions[ItemActionType::clean], want.duster + want.sponge + want.brush);

        std::set<int32_t> wantStarts, wantEnds;
        // Builds the wanted numbers from the last one and the gaps: room 2 runs from 1 to 37
        // without 33, which leaves 36.
        for (int32_t n = 1; n <= want.lastStart; ++n) {
            if (!want.startGaps.count(n)) wantStarts.insert(n);
        }
        for (int32_t n = 1; n <= want.lastEnd; ++n) {
            if (!want.endGaps.count(n)) wantEnds.insert(n);
        }
        EXPECT_EQ(starts, wantStarts);
        EXPECT_EQ(ends, wantEnds);
        // The sets already match at this point, so this checks that the count written in the
        // overview agrees with its own last number and gaps.
        EXPECT_EQ(starts.size(), static_cast<size_t>(want.startAnchors));
        EXPECT_EQ(ends.size(), static_cast<size_t>(want.endAnchors));
    }
    EXPECT_EQ(total, 267u);
}

TEST(RoomContent, KeysKeepTheirSpellings) {
    // Keys are looked up letter by letter, so a tidied spelling would be a different key and the
    // old one would no longer be found.
    const struct {
        int32_t room;
        const char* key;
    } keys[] = {
        {1, "Benkica"},  {2, "Benkica"}, {2, "SoapBotle"}, {3, "Glowe_A"},   {6, "MushrumShade"},
        {6, "Octopuss"}, {6, "O"},       {7, "Benka_A"},   {8, "Bracelete"},
    };
    for (const auto& k : keys)
        EXPECT_TRUE(Room(k.room).contains(k.key)) << k.room << " " << k.key;
    // Compares the text itself, so the order of the names counts here, unlike in the check of
    // holders against their dependents.
    EXPECT_EQ(Room(3).find("Door_A")->ITEMS_LIST, "Cup;Cup2_B;Plate_B");
}

TEST(RoomContent, NumbersAreExactlyAsDesigned) {
    const struct {
        int32_t room;
        const char* key;
        float scaleX, scaleY, endScaleFactor;
        int32_t startRot;
        float endRot;
    } rows[] = {
        {1, "Cobweb*1", 40, 40, 1, -45, -999},    {1, "Stain*1", 35, 35, 1, -170, -999},
        {1, "Dirt*1", 40, 30, 1, 0, -999},        {1, "Pillow_A", 35, 35, 1, 0, 0.01f},
        {1, "Drawer", 37, 35, 1, 90, 90},         {2, "Shorts", 36, 36, 0.701f, 0, -999},
        {2, "HairGel", 36, 36, 0.001f, 90, -999}, {3, "Cup2_A", 35, 35, 1, 90, -1},
        {5, "Scissors_A", 45, 45, 1, 0, 91},      {5, "BrownBook_A", 45, 45, 1.2f, 0, 0.01f},
        {5, "Curtain", 110, 110, 1, 0, -999},     {6, "Book_A", 35, 35, 1, 0, 0},
        {7, "Stain*3", 35, 35, 1, 148, -999},     {8, "Poster_A", 21, 22, 1, 0, 0.01f},
        {8, "Stain*3", 30, 40, 1, 0, -999},       {8, "Tiara", 33, 33, 0.45f, 0, -999},
    };
    // The numbers are compared without a tolerance on purpose: end rotations of 0 and 0.01 both
    // occur in these rows and must stay distinct.
    for (const auto& r : rows) {
        const ItemData* d = Room(r.room).find(r.key);
        // Stops the test here, because the lines below read through the pointer.
        ASSERT_NE(d, nullptr) << r.room << " " << r.key;
        EXPECT_EQ(d->SCALE.x, r.scaleX) << r.room << " " << r.key;
        EXPECT_EQ(d->SCALE.y, r.scaleY) << r.room << " " << r.key;
        EXPECT_EQ(d->END_SCALE_FACTOR, r.endScaleFactor) << r.room << " " << r.key;
        EXPECT_EQ(d->START_ROT, r.startRot) << r.room << " " << r.key;
        EXPECT_EQ(d->END_ROT, r.endRot) << r.room << " " << r.key;
    }
    // An item that can go to either of two places: its main anchor is E3, and the alternative E4
    // comes with a template of its own.
    const ItemData& pot = *Room(6).find("FlowerPot1");
    EXPECT_EQ(pot.END_POS_ANCHOR, "E3");
    EXPECT_EQ(pot.END_POS_ANCHOR2, "E4");
    EXPECT_EQ(pot.PREFAB2, "FlowerPot2");
}
