/*
 * Plays one room as a loop over the live scene: wait until input is taken, choose an open item,
 * pause to think, perform one gesture, then settle until the room has accepted or refused it.
 * Nothing is planned ahead; choose looks at the items afresh in each round, because a finished
 * task can free an anchor or fill a holder. Progress is read from the game's static state
 * (GameData, RoomScene, CleaningTool), while a TaskWitness reports tasks as they finish. Items
 * that refuse too often go into given_up_, which whyNot checks first, so the loop cannot repeat a
 * hopeless gesture for ever.
 */
#include "tools/autoplay/room_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "game/content/room_tools.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item.h"
#include "game/room/item_names.h"
#include "game/room/room_scene.h"
#include "game/room/tap_to_place.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/ui/menu_manager.h"
#include "tools/autoplay/task_witness.h"

namespace tn::autoplay {

namespace {

constexpr float kStartWait = 15.f;  // two seconds of start pause, after an advert it may open with
constexpr float kSettleSeconds = 4.f;    // a tool's stroke and flight home fit in this
constexpr float kQuietSeconds = 10.f;    // longer than any animation that holds input back
constexpr float kTidyingSeconds = 2.5f;  // a tidying under way ends within this
constexpr float kTidyShotDelay = 0.8f;   // after the last task, before the end pop-up
constexpr int kMaxRefusals = 3;
constexpr float kPickUpSeconds = 0.5f;  // a tap's pick-up shows within this

// rfind with start position 0 can match only at the very beginning, so this is a plain prefix
// test.
bool isHintImage(const SceneObject& o) {
    return o.name().rfind("HLP_", 0) == 0;
}

bool takesGestures(ItemActionType a) {
    return a != ItemActionType::hide && a != ItemActionType::none;
}

// The actions whose thing has to travel to a target. In perform, whatever is neither one of these
// nor clean gets a single tap.
bool dragged(ItemActionType a) {
    return a == ItemActionType::move || a == ItemActionType::moveAndChangeSprite ||
           a == ItemActionType::dispose;
}

// A task still to do: an item that takes its gesture and has not begun its tidying.
bool isOpen(const Item& item) {
    const SceneObject& o = item.object();
    const Collider2D* c = o.get<Collider2D>();
    return item.enabled() && !isHintImage(o) && !o.destroyPending() && !item.taskCompleted() && c &&
           c->enabled() && takesGestures(item.itemActionType);
}

bool isHolder(const Item& item) {
    return !item.DepnedentItemsList.empty();
}

bool hasChildNamed(const SceneObject& o, const std::string& name) {
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->name() == name) return true;
    return false;
}

// The first name the holder still waits for, or "".
std::string missingContent(const Item& holder) {
    // An eraseSprite holder is checked by its actual child objects, other holders by the names
    // collected in ContainingItemsList, where a semicolon follows each name.
    for (const std::string& name : nest::SplitNonEmpty(holder.DepnedentItemsList)) {
        const bool in = holder.itemActionType == ItemActionType::eraseSprite
                            ? hasChildNamed(holder.object(), name)
                            : holder.ContainingItemsList.find(name + ";") != std::string::npos;
        if (!in) return name;
    }
    return "";
}

// The end anchor a drop would take now: the item's own while free, else a free alternative.
SceneObject* freeEndAnchor(const Item& item) {
    // An anchor with any child counts as taken. The item's own anchor wins over the alternatives,
    // which are tried in list order.
    if (SceneObject* end = item.EndPosition.get(); end && end->childCount() == 0) return end;
    for (const ObjectRef& alt : item.alternativeEndPositions)
        if (alt && alt->childCount() == 0) return alt.get();
    return nullptr;
}

Collider2D* nearestBin(World& world, Vec3 from) {
    const int trash = PhysicsLayers::of(world).index("Trash");
    Collider2D* best = nullptr;
    // Compares the colliders' world centres with `from`. The test for trash >= 0 rules out every
    // collider when the layer index is negative, and the result is then null.
    for (Collider2D* c : world.findComponents<Collider2D>())
        if (c->enabled() && trash >= 0 && c->object().layer() == trash &&
            (!best ||
             distance(c->worldCentre(), from.xy()) < distance(best->worldCentre(), from.xy())))
            best = c;
    return best;
}

Vec3 flat(Vec2 p) {
    return {p.x, p.y, 0.f};
}

bool levelDone() {
    // Without the test for a positive total, a level whose tasks are not counted yet would pass as
    // done, since 0 >= 0.
    return GameData::TotalTasks > 0 && GameData::CompletedTasks >= GameData::TotalTasks;
}

}  // namespace

int toolNumberOf(World& world, const Item& dirt) {
    for (int no = 1; no <= nest::kToolSlots; ++no)
        if (dirt.object().layer() == PhysicsLayers::of(world).index(nest::ToolLayer(no))) return no;
    return 0;
}

CleaningTool* toolNumbered(World& world, int no) {
    for (CleaningTool* tool : world.findComponents<CleaningTool>())
        if (tool->ToolNo == no) return tool;
    return nullptr;
}

std::string clockText(int seconds) {
    // Negative times are shown as 0:00, and seconds are padded to two digits: 125 gives "2:05".
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", std::max(seconds, 0) / 60,
                  std::max(seconds, 0) % 60);
    return text;
}

RoomPlayer::RoomPlayer(Hand& hand, Output output, Moment moment, bool byTaps)
    : hand_(hand), output_(std::move(output)), moment_(std::move(moment)), byTaps_(byTaps) {}

// Each of these states blocks a gesture on its own. A tool that is still active counts too, so the
// next gesture waits until activeToolNo is back to 0.
bool RoomPlayer::playable() const {
    return !RoomScene::bPause && CleaningTool::activeToolNo == 0 &&
           MenuManager::activeMenu.empty() && !GameData::bOutOfTime && !Tutorial::bTutorial;
}

// Returns an empty string when the item can be done now, else the reason, which choose uses to
// skip it and stuckReport prints. The checks follow what perform will need, so a new action in
// perform needs its precondition here as well.
std::string RoomPlayer::whyNot(Item& item) const {
    World& world = hand_.world();
    if (given_up_.count(item.object().id()))
        return "the room refused it " + std::to_string(kMaxRefusals) + " times";
    if (isHolder(item))
        if (const std::string missing = missingContent(item); !missing.empty())
            return "it waits for \"" + missing + "\"";
    switch (item.itemActionType) {
        // Here the finger grabs the tool and not the dirt, so the tool must be touchable, and the
        // check for a covered item further down is skipped.
        case ItemActionType::clean: {
            const int no = toolNumberOf(world, item);
            const CleaningTool* tool = no ? toolNumbered(world, no) : nullptr;
            if (!tool) return "no tool of the tool bar wipes it";
            if (tool->usedUp()) return "its tool is used up";
            if (!hand_.touchPointOn(tool->object())) return "its tool cannot be touched";
            return "";
        }
        case ItemActionType::move:
        case ItemActionType::moveAndChangeSprite:
            if (!freeEndAnchor(item)) return "no end anchor of it is free";
            if (!item.itemHolder.empty() && !world.findByName(item.itemHolder))
                return "its holder \"" + item.itemHolder + "\" is gone";
            break;
        case ItemActionType::dispose:
            if (!nearestBin(world, item.object().position())) return "there is no bin";
            break;
        default:
            break;
    }
    if (!hand_.touchPointOn(item.object())) {
        const SceneObject* over = hand_.objectAt(hand_.screenOf(item.object().position()));
        return "it is covered" + (over ? " by \"" + over->name() + "\"" : std::string());
    }
    return "";
}

RoomPlayer::Choice RoomPlayer::choose() {
    std::vector<Item*> open;
    for (Item* item : hand_.world().findComponents<Item>())
        if (isOpen(*item)) open.push_back(item);
    // Dirt first, a tool at a time; then the things that go somewhere; the holders last.
    const auto rank = [&](const Item* i) {
        // Tool numbers 1 to 3 serve directly as ranks, below 4 for loose things and 5 for holders.
        // Dirt without a matching tool gets 0 and sorts first, but whyNot then gives a reason and
        // it is passed over.
        if (i->itemActionType == ItemActionType::clean) return toolNumberOf(hand_.world(), *i);
        return isHolder(*i) ? 5 : 4;
    };
    // The stable sort keeps the scene's order among items of equal rank, so the choice does not
    // jump about between rounds.
    std::stable_sort(open.begin(), open.end(),
                     [&](const Item* a, const Item* b) { return rank(a) < rank(b); });
    Choice first;
    for (Item* item : open) {
        std::string why = whyNot(*item);
        if (why.empty()) return {item, ""};
        // Remembers only the first blocked item. The caller thus sees three outcomes: an item with
        // no reason, an item with a reason, or no item when nothing is open.
        if (!first.item) first = {item, why};
    }
    return first;
}

// Returns false only when no gesture was made. True means that one was sent, not that the room
// accepted it; settle finds that out.
bool RoomPlayer::perform(Item& item) {
    World& world = hand_.world();
    const SceneObject& o = item.object();
    if (item.itemActionType == ItemActionType::clean) {
        CleaningTool* tool = toolNumbered(world, toolNumberOf(world, item));
        const std::optional<Vec2> grab = tool ? hand_.touchPointOn(tool->object()) : std::nullopt;
        const Collider2D* dirt = o.get<Collider2D>();
        if (!grab || !dirt) return false;
        if (byTaps_)
            return tapAndPlace(*grab, flat(dirt->worldCentre()),
                               [tool] { return tool->heldByTap(); });
        // The tool's own position is brought to the middle of the dirt's collider, whatever spot
        // on the tool the finger holds.
        hand_.drag(*grab, hand_.screenOf(tool->object().position()),
                   hand_.screenOf(flat(dirt->worldCentre())));
        return true;
    }
    const std::optional<Vec2> touch = hand_.touchPointOn(o);
    if (!touch) return false;
    if (!dragged(item.itemActionType)) {
        hand_.tap(*touch);
        return true;
    }
    Vec3 target;
    if (item.itemActionType == ItemActionType::dispose) {
        const Collider2D* bin = nearestBin(world, o.position());
        if (!bin) return false;
        target = flat(bin->worldCentre());
    } else {
        const SceneObject* anchor = freeEndAnchor(item);
        if (!anchor) return false;
        target = anchor->position();
    }
    if (byTaps_) return tapAndPlace(*touch, target, [&item] { return item.heldByTap(); });
    hand_.drag(*touch, hand_.screenOf(o.position()), hand_.screenOf(target));
    return true;
}

std::optional<Vec2> RoomPlayer::placePoint(Vec3 target) const {
    const TapToPlace* catcher = TapToPlace::Of(hand_.world());
    if (!catcher) return std::nullopt;
    const Vec2 at = hand_.screenOf(target);
    // Tries the exact spot first, then eight directions at 10, 20 and 30 pixels, 25 points in all.
    // The catcher itself must be the topmost hit, so a button or thing lying over the spot moves
    // the tap aside.
    for (const float r : {0.f, 10.f, 20.f, 30.f})
        for (int i = 0; i < (r > 0.f ? 8 : 1); ++i) {
            const float a = static_cast<float>(i) * kPi / 4.f;
            const Vec2 p = at + Vec2{r * std::cos(a), r * std::sin(a)};
            if (hand_.objectAt(p) == &catcher->object()) return p;
        }
    return std::nullopt;
}

// Returns true even when nothing was picked up: false would make play give the item up at once
// instead of counting one refusal.
bool RoomPlayer::tapAndPlace(Vec2 grab, Vec3 target, const std::function<bool()>& inHand) {
    hand_.tap(grab);
    if (!hand_.waitFor(inHand, kPickUpSeconds)) return true;  // refused: counted by settle
    hand_.seconds(hand_.pace().thinkSeconds);
    const std::optional<Vec2> place = placePoint(target);
    // Nowhere to tap: a tap on the thing itself puts it back where it was.
    hand_.tap(place ? *place : grab);
    return true;
}

// One round of play's loop without the think pause or settle, so a refused gesture is not counted
// here.
bool RoomPlayer::moveOnce() {
    if (!playable()) return false;
    const Choice choice = choose();
    return choice.item && choice.why.empty() && perform(*choice.item);
}

void RoomPlayer::settle(Item& item, uint64_t id) {
    // Frames run while waiting and the item may be destroyed in them, so it is held by reference
    // and looked up again at each check.
    const ObjectRef object = &item.object();
    const auto accepted = [&] {
        const SceneObject* o = object.get();
        const Item* i = o ? o->get<Item>() : nullptr;
        return !i || o->destroyPending() || !isOpen(*i);
    };
    hand_.waitFor(
        [&] {
            const SceneObject* o = object.get();
            const Item* i = o ? o->get<Item>() : nullptr;
            // A refused thing must have come to rest before the verdict, otherwise one still
            // flying back would be judged too early.
            return CleaningTool::activeToolNo == 0 &&
                   (accepted() || (!i->dragging() && !i->movingBack()));
        },
        kSettleSeconds);
    // The count starts at 0 for a new id, so the third refusal puts the item in given_up_. An item
    // that has not settled when the wait ends counts as refused too.
    if (!accepted() && ++refusals_[id] >= kMaxRefusals) given_up_.insert(id);
}

std::string RoomPlayer::stuckReport() {
    std::string out;
    for (Item* item : hand_.world().findComponents<Item>()) {
        if (!isOpen(*item)) continue;
        const std::string why = whyNot(*item);
        out += (out.empty() ? "" : "; ") + item->object().name() + " (" +
               ToString(item->itemActionType) + ")" + (why.empty() ? "" : ": " + why);
    }
    return out.empty() ? "nothing is left to do, yet the room is not done" : "left: " + out;
}

void RoomPlayer::report(const std::string& item, const char* action) {
    output_("room " + std::to_string(room_) + " task " + std::to_string(GameData::CompletedTasks) +
            "/" + std::to_string(GameData::TotalTasks) + ": " + item + " (" + action + "), " +
            clockText(GameData::TimeLeft) + " left");
}

RoomResult RoomPlayer::play() {
    room_ = RoomScene::selectedRoom;
    RoomResult result;
    result.room = room_;
    witness_ = TaskWitness::attach(hand_.world());
    if (!witness_) {
        result.trouble = "the room has no main camera to hear its tasks";
        return result;
    }
    witness_->onReport = [this](const TaskWitness::Report& r) {
        report(r.item.empty() ? "?" : r.item, ToString(r.action));
    };
    if (!hand_.waitFor([] { return !RoomScene::bPause; }, kStartWait)) {
        result.trouble = "play never began";
        return result;
    }
    result.tasks = GameData::TotalTasks;
    if (moment_) moment_("start");

    while (!levelDone()) {
        if (GameData::bOutOfTime) {
            result.trouble = "time ran out; " + stuckReport();
            break;
        }
        // The wait also ends when the level is done or time is up, as playable() may never hold
        // again then. The `continue` below leads back to the loop's head, which handles both.
        if (!hand_.waitFor([&] { return playable() || levelDone() || GameData::bOutOfTime; },
                           kQuietSeconds)) {
            result.trouble =
                "the room took no input for " + clockText(static_cast<int>(kQuietSeconds));
            break;
        }
        if (!playable()) continue;
        const Choice choice = choose();
        // Nothing can be done at this moment. Any change in the completed count restarts the
        // search; without one the room is reported as stuck.
        if (!choice.item || !choice.why.empty()) {
            // A tidying under way may yet count, or free what is left.
            const int before = GameData::CompletedTasks;
            if (hand_.waitFor([&] { return GameData::CompletedTasks != before; }, kTidyingSeconds))
                continue;
            result.trouble = stuckReport();
            break;
        }
        hand_.seconds(hand_.pace().thinkSeconds);
        // Frames ran during the pause, so a pop-up may have opened or the clock run out since the
        // choice was made.
        if (!playable() || !isOpen(*choice.item)) continue;
        // The id and a reference are taken before the gesture, because it may destroy the item, as
        // a disposal can.
        const uint64_t id = choice.item->object().id();
        const ObjectRef object = &choice.item->object();
        if (!perform(*choice.item)) {
            // No gesture was possible although whyNot saw no obstacle. Without giving the item up,
            // choose could return it again and again.
            given_up_.insert(id);
            continue;
        }
        if (object)
            if (Item* item = object->get<Item>()) settle(*item, id);
    }
    if (levelDone()) {
        hand_.seconds(kTidyShotDelay);
        if (moment_) moment_("tidy");
    }
    result.done = GameData::CompletedTasks;
    result.secondsLeft = GameData::TimeLeft;
    // Faults are added even after a complete room, and finished() is then false although every
    // task is done.
    for (const std::string& fault : witness_->faults())
        result.trouble += (result.trouble.empty() ? "" : "; ") + fault;
    witness_->onReport = nullptr;
    return result;
}

}  // namespace tn::autoplay
