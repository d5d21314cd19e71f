/*
 * Compares one room's item table with its templates and with the scene the game builds, and
 * appends a problem for each mismatch found. A run loads the table, inspects the templates in a
 * scratch world and may stop there if the room is not drawn yet; otherwise it builds the Room
 * scene and checks records, holders, start overlaps and reach, in that order. The layout checks
 * read the template facts and anchors gathered earlier and skip anchors they cannot find.
 */
#include "tools/content_check/room_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/camera.h"
#include "engine/render/picture_library.h"
#include "game/content/item_rules.h"
#include "game/content/items_data.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item_names.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "tools/content_check/check_world.h"
#include "tools/content_check/footprint.h"
#include "tools/content_check/template_check.h"

namespace tn::content {

namespace {

// Outlines of two items may touch or share this many reference pixels before they overlap.
constexpr float kOverlapTolerancePixels = 3.f;
// A tool or a dropped item finds the bin within this distance (world units).
constexpr float kBinReach = 0.5f;

bool isDragged(ItemActionType a) {
    return a == ItemActionType::move || a == ItemActionType::moveAndChangeSprite;
}

// The templates a record makes: its own, its tidy twin (also its hint image) and its
// alternatives.
std::vector<std::string> templatesOf(const std::string& key, const ItemData& r) {
    // The record's own template comes first. The twin is added only when its name differs; names
    // shared by several records are filtered out later, in inspectTemplates.
    const std::string name = nest::rules::templateOf(key);
    std::vector<std::string> out = {name};
    if (nest::TidyName(name) != name) out.push_back(nest::TidyName(name));
    for (const std::string& alt : nest::SplitNonEmpty(r.PREFAB2))
        out.push_back(alt);
    return out;
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

std::string number(float value, const char* format = "%.2f") {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// Holds what one run gathers, so an object serves a single room. The options and the problem list
// are references that must outlive it. anchors_ and hintAnchors_ point into the world that
// backend_ owns, so they are valid only while backend_ lives, and they stay null until run() has
// built the scene.
class RoomChecker {
public:
    RoomChecker(const CheckOptions& options, int room, std::vector<Problem>& problems)
        : options_(options), room_(room), problems_(problems) {}

    RoomStatus run(bool always);

private:
    void add(const std::string& key, const std::string& text) {
        problems_.push_back({room_, key, text});
    }
    // In room 3, "ImageBG" gives "ImageBG/Room3"; the same pattern names scene objects and the
    // background picture.
    std::string folder(const char* name) const { return name + std::string("/Room") + n(); }
    std::string n() const { return std::to_string(room_); }

    void inspectTemplates();
    void checkTable();
    void checkRecord(const RoomTable::Entry& entry);
    void checkHolders();
    void checkLayout();
    void checkStartOverlaps(float pixelsPerUnit);
    void checkReach();
    Affine anchorSpace(const SceneObject& anchor) const;

    const CheckOptions& options_;
    const int room_;
    std::vector<Problem>& problems_;
    const RoomTable* table_ = nullptr;
    std::map<std::string, TemplateFacts> templates_;
    std::map<std::string, std::string> firstKey_;  // template -> the first key that needs it
    std::unique_ptr<HeadlessBackend> backend_;     // the room as the game builds it
    const SceneObject* anchors_ = nullptr;         // ImageBG/Room<n>
    const SceneObject* hintAnchors_ = nullptr;     // HelpImageBG/Room<n>
    // The drag borders and the screen, in world units: where a dragged item can go.
    Box reach_;
};

RoomStatus RoomChecker::run(bool always) {
    RoomStatus status;
    status.room = room_;
    ItemsData::Init(room_);
    table_ = ItemsData::ActiveRoom;
    if (table_->empty()) {
        add("", "the room has no table of items");
        status.checked = true;
        return status;
    }
    inspectTemplates();
    for (const auto& [name, facts] : templates_)
        if (facts.placeholder()) ++status.placeholderTemplates;
    // The placeholder count has to be in status before drawn() is asked. Leaving here also means
    // that template problems of an undrawn room go unreported.
    if (!always && !status.drawn()) return status;
    status.checked = true;

    // The list may already hold problems of other rooms, so the size is remembered; the end of the
    // run compares against it to see whether this room added any.
    const size_t before = problems_.size();
    for (const auto& [name, facts] : templates_)
        for (const std::string& text : templateProblems(facts, options_.inkMask))
            add(firstKey_[name], text);

    backend_ = makeCheckWorld(options_);
    World& world = backend_->world();
    // Both room numbers are set before the scene loads, so that the frame stepped below builds
    // this room. The log position is taken before loading too, so errors from the load itself
    // count.
    RoomScene::selectedRoom = room_;
    GameData::CurrentLevel = room_;
    const size_t from = world.log().total();
    std::string error;
    if (!world.loadSceneNow("Room", &error)) {
        add("", "the scene Room cannot be built: " + error);
        return status;
    }
    backend_->stepFrames(1);  // the room builds itself in its first frame

    std::string pictureError;
    if (!loadPicture(world, folder("BGCompressed"), pictureError))
        add("", "no background picture " + inQuotes(folder("BGCompressed")) + ": " + pictureError);
    anchors_ = world.find(folder("ImageBG"));
    hintAnchors_ = world.findIncludingInactive(folder("HelpImageBG"));
    if (!anchors_) add("", "no object " + inQuotes(folder("ImageBG")) + " (the room's anchors)");
    if (!hintAnchors_)
        add("", "no object " + inQuotes(folder("HelpImageBG")) + " (the room's hint anchors)");
    // The checks below call findChild on both pointers without testing them, so neither may be
    // null here.
    if (anchors_ && hintAnchors_) {
        checkTable();
        checkLayout();
    }
    // What the room itself complained about while it was built, when nothing above explains it.
    if (problems_.size() == before)
        for (const std::string& line : errorsSince(world.log(), from))
            add("", "the game logged: " + line);
    return status;
}

// The scratch world keeps these trial instances out of the room's own world. A template shared by
// several records is made once, and its problems go to the first key in table order. Each record's
// own template ends up in templates_, which the layout checks rely on when they index it.
void RoomChecker::inspectTemplates() {
    const std::unique_ptr<HeadlessBackend> scratch = makeCheckWorld(options_);
    for (const RoomTable::Entry& entry : *table_)
        for (const std::string& name : templatesOf(entry.key, entry.data)) {
            if (templates_.count(name)) continue;
            templates_[name] = inspectTemplate(scratch->world(), "Items/Room" + n() + "/" + name);
            firstKey_[name] = entry.key;
        }
}

void RoomChecker::checkTable() {
    // emplace leaves an existing owner in place, so with three items on one anchor the second and
    // the third are both reported against the first.
    std::map<std::string, std::string> startOwner;  // start anchor -> the key that names it
    for (const RoomTable::Entry& entry : *table_) {
        for (const std::string& a : nest::SplitNonEmpty(entry.data.START_POS_ANCHORS)) {
            const auto [it, fresh] = startOwner.emplace(a, entry.key);
            if (!fresh)
                add(entry.key, "its start anchor " + inQuotes(a) + " is also the start anchor of " +
                                   inQuotes(it->second));
        }
        checkRecord(entry);
    }
    checkHolders();
}

void RoomChecker::checkRecord(const RoomTable::Entry& entry) {
    const ItemData& r = entry.data;
    const std::string& key = entry.key;
    const auto needAnchor = [&](const std::string& name, const char* what) {
        if (!anchors_->findChild(name))
            add(key, std::string("no ") + what + " " + inQuotes(name) + " under " +
                         inQuotes(folder("ImageBG")));
    };
    // Split so that empty entries survive; SplitNonEmpty, used for the other lists, would drop
    // them and they could not be reported.
    const std::vector<std::string> starts = nest::rules::splitKeepingEmpty(r.START_POS_ANCHORS);
    for (const std::string& a : starts) {
        if (a.empty())
            add(key, "START_POS_ANCHORS " + inQuotes(r.START_POS_ANCHORS) + " has an empty entry");
        else
            needAnchor(a, "start anchor");
    }
    if (nest::rules::takesAnEndAnchor(r.ACTION)) {
        if (r.END_POS_ANCHOR.empty())
            add(key, std::string("a ") + ToString(r.ACTION) + " item without END_POS_ANCHOR");
        else
            needAnchor(r.END_POS_ANCHOR, "end anchor");
        const std::vector<std::string> alts = nest::SplitNonEmpty(r.END_POS_ANCHOR2);
        for (const std::string& a : alts)
            needAnchor(a, "alternative end anchor");
        // The alternatives go in pairs, so two anchors with one template are reported, while
        // PREFAB2 without alternative anchors passes.
        const size_t prefabs = nest::SplitNonEmpty(r.PREFAB2).size();
        if (!alts.empty() && prefabs != alts.size())
            add(key, "END_POS_ANCHOR2 names " + std::to_string(alts.size()) +
                         " anchors but PREFAB2 " + std::to_string(prefabs) + " templates");
    }
    if (nest::rules::getsAHintImage(r)) {
        // The hint of a rotate item is looked for at each of its start anchors, that of other
        // actions at the end anchor. An empty end anchor is passed over here.
        const std::vector<std::string> places = r.ACTION == ItemActionType::rotate
                                                    ? nest::SplitNonEmpty(r.START_POS_ANCHORS)
                                                    : std::vector<std::string>{r.END_POS_ANCHOR};
        for (const std::string& place : places)
            if (!place.empty() && !hintAnchors_->findChild(place))
                add(key, "no hint anchor " + inQuotes(place) + " under " +
                             inQuotes(folder("HelpImageBG")) + " for its hint image");
    }
    if (r.ACTION == ItemActionType::clean) {
        const auto tools = CleaningTool::ReturnRoomTools(room_);
        if (std::find(tools.begin(), tools.end(), r.TOOL) == tools.end())
            add(key, std::string("its tool ") + ToString(r.TOOL) +
                         " is not in the room's tool bar, so nothing wipes it");
    }
}

// Checks the holder relation from both sides: an item that names a holder must be in that holder's
// ITEMS_LIST, and a name in an ITEMS_LIST must have an item that goes there. The lists use tidy
// template names, not table keys.
void RoomChecker::checkHolders() {
    for (const RoomTable::Entry& entry : *table_) {
        const ItemData& r = entry.data;
        const std::string placedAs = nest::TidyName(nest::rules::templateOf(entry.key));
        if (!r.ITEM_HOLDER.empty()) {
            const ItemData* holder = table_->find(r.ITEM_HOLDER);
            if (!holder) {
                add(entry.key,
                    "its holder " + inQuotes(r.ITEM_HOLDER) + " is not a key of the room");
                continue;
            }
            const std::vector<std::string> waits = nest::SplitNonEmpty(holder->ITEMS_LIST);
            if (std::find(waits.begin(), waits.end(), placedAs) == waits.end())
                add(entry.key, "its holder " + inQuotes(r.ITEM_HOLDER) + " does not wait for " +
                                   inQuotes(placedAs) + " in its ITEMS_LIST");
            if (holder->ACTION == ItemActionType::eraseSprite && !r.DESTROY_WITH_I_H)
                add(entry.key, "it goes into the eraseSprite holder " + inQuotes(r.ITEM_HOLDER) +
                                   " without DESTROY_WITH_I_H, so the holder never holds it");
        }
        for (const std::string& wanted : nest::SplitNonEmpty(r.ITEMS_LIST)) {
            bool given = false;
            // One and the same item must both name this entry as its holder and have the wanted
            // tidy name; an item of the right name that goes to another holder does not count.
            for (const RoomTable::Entry& other : *table_)
                given = given || (other.data.ITEM_HOLDER == entry.key &&
                                  nest::TidyName(nest::rules::templateOf(other.key)) == wanted);
            if (!given)
                add(entry.key, "it waits for " + inQuotes(wanted) +
                                   " (ITEMS_LIST), which no item of the room puts into it");
        }
    }
}

// Leaves out only the anchor's own scale; scale inherited from its parents still counts. Using the
// anchor's full world transform would stretch the outlines by a scale the room drops.
Affine RoomChecker::anchorSpace(const SceneObject& anchor) const {
    // The room sets an anchor's own scale to 1 when it places an item on it.
    const Affine parent = anchor.parent() ? anchor.parent()->localToWorld() : Affine{};
    return parent * Affine::fromTRS(anchor.localPosition(), anchor.localRotation(), {1, 1, 1});
}

void RoomChecker::checkLayout() {
    World& world = backend_->world();
    const Camera* camera = Camera::main(world);
    const SceneObject* border = world.find("TopLeftBorder");
    if (!camera || !border) return;  // the shared check reports them
    const ScreenSize screen = world.screen();
    const Vec3 low = camera->screenToWorld({0.f, 0.f, 0.f});
    const Vec3 high = camera->screenToWorld(
        {static_cast<float>(screen.width), static_cast<float>(screen.height), 0.f});
    // The border limits the left and top sides, the screen all four, and the tighter limit wins.
    // With a screen from (-9, -5) to (9, 5) and the border at (-7, 4), the reach is (-7, -5) to
    // (9, 4).
    reach_ = {{std::max(low.x, border->position().x), low.y},
              {high.x, std::min(high.y, border->position().y)}};
    const float pixelsPerUnit =
        camera->worldToScreen({1.f, 0.f, 0.f}).x - camera->worldToScreen({0.f, 0.f, 0.f}).x;
    checkStartOverlaps(pixelsPerUnit);
    checkReach();
}

// Puts each usable root collider on each start anchor its record names, then compares the outlines
// pairwise in world space. Anchors that were not found are skipped, as checkRecord has reported
// them by now.
void RoomChecker::checkStartOverlaps(float pixelsPerUnit) {
    struct Footprint {
        const RoomTable::Entry* entry;
        std::string anchor;
        std::vector<Vec2> outline;
    };
    std::vector<Footprint> footprints;
    for (const RoomTable::Entry& entry : *table_) {
        const TemplateFacts& facts = templates_[nest::rules::templateOf(entry.key)];
        if (!facts.usable() || !facts.colliderOnRoot) continue;
        for (const std::string& name : nest::SplitNonEmpty(entry.data.START_POS_ANCHORS)) {
            const SceneObject* anchor = anchors_->findChild(name);
            if (!anchor) continue;
            // Works from right to left: a point is scaled by the record, turned by the template's
            // own turn plus START_ROT, then moved into the anchor's space. The stored outline
            // lacks the root's turn, so it is added here.
            const Affine toWorld =
                anchorSpace(*anchor) *
                Affine::fromTRS({}, facts.rotation + static_cast<float>(entry.data.START_ROT),
                                {entry.data.SCALE.x, entry.data.SCALE.y, 1.f});
            Footprint f{&entry, name, {}};
            for (const Vec2 p : facts.colliderOutline)
                f.outline.push_back(toWorld.apply(Vec3{p.x, p.y, 0.f}).xy());
            footprints.push_back(std::move(f));
        }
    }
    // overlapDepth works in world units, so the pixel tolerance is converted. At 100 pixels per
    // unit it becomes 0.03: a depth of 0.05 is reported as 5 px, one of 0.02 passes. The lower
    // bound prevents a division by zero.
    const float tolerance = kOverlapTolerancePixels / std::max(pixelsPerUnit, 1e-3f);
    for (size_t i = 0; i < footprints.size(); ++i)
        for (size_t j = i + 1; j < footprints.size(); ++j) {
            if (footprints[i].entry == footprints[j].entry) continue;  // one or the other
            const float depth = overlapDepth(footprints[i].outline, footprints[j].outline);
            if (depth > tolerance)
                add(footprints[j].entry->key, "its start anchor " + inQuotes(footprints[j].anchor) +
                                                  " overlaps " + inQuotes(footprints[i].anchor) +
                                                  " of " + inQuotes(footprints[i].entry->key) +
                                                  " by " + number(depth * pixelsPerUnit, "%.0f") +
                                                  " px");
        }
}

// Needs reach_ from checkLayout. nearestReachable returns a point inside the reach unchanged and
// moves one outside to the closest edge or corner, which is as near as a drag can bring an item.
void RoomChecker::checkReach() {
    World& world = backend_->world();
    const auto nearestReachable = [&](Vec2 p) {
        return Vec2{std::clamp(p.x, reach_.min.x, reach_.max.x),
                    std::clamp(p.y, reach_.min.y, reach_.max.y)};
    };
    int disposeItems = 0;
    for (const RoomTable::Entry& entry : *table_) {
        const ItemData& r = entry.data;
        if (r.ACTION == ItemActionType::dispose) ++disposeItems;
        if (!isDragged(r.ACTION)) continue;
        const float snap = templates_[nest::rules::templateOf(entry.key)].snapDistance;
        std::vector<std::string> ends = nest::SplitNonEmpty(r.END_POS_ANCHOR2);
        // The main end anchor joins the alternatives, and each one found must be reachable by
        // itself. The snap distance is that of the record's own template for all of them.
        ends.insert(ends.begin(), r.END_POS_ANCHOR);
        for (const std::string& name : ends) {
            const SceneObject* anchor = name.empty() ? nullptr : anchors_->findChild(name);
            if (!anchor) continue;
            const Vec3 p = anchor->position();
            const Vec2 q = nearestReachable(p.xy());
            // The anchor's z counts as distance from the plane z = 0, so an anchor far off that
            // plane fails even in mid-screen. For an anchor at (10, 6, 0) and a reach whose top
            // right corner is (9, 4), the gap is sqrt(1 + 4), about 2.24, which fails with a snap
            // distance of 1.13.
            const float gap =
                std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + p.z * p.z);
            if (gap >= snap)
                add(entry.key, "its end anchor " + inQuotes(name) + " cannot be reached: it lies " +
                                   number(gap) + " units beyond the drag borders and the screen" +
                                   " (a drop counts within " + number(snap) + ")");
        }
    }
    if (disposeItems == 0) return;
    const int trash = PhysicsLayers::of(world).index("Trash");
    bool reachable = false;
    // One enabled Trash collider in reach is enough; the test circle sits at the reachable point
    // nearest to the collider's centre. An unknown layer has a negative index, which the trash >=
    // 0 test keeps from matching.
    for (Collider2D* c : world.findComponents<Collider2D>())
        if (c->enabled() && c->object().layer() == trash && trash >= 0)
            reachable =
                reachable || c->overlapsCircle(nearestReachable(c->worldCentre()), kBinReach);
    if (!reachable)
        add("",
            "no part of the bin (the physics layer \"Trash\") lies within the drag borders, so " +
                std::to_string(disposeItems) + " items cannot be thrown away");
}

}  // namespace

// The checker is a temporary, so the world it built is gone when this returns; the status and the
// problems appended to the caller's list remain.
RoomStatus checkRoom(const CheckOptions& options, int room, bool always,
                     std::vector<Problem>& problems) {
    return RoomChecker(options, room, problems).run(always);
}

}  // namespace tn::content
