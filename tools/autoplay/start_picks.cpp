#include "tools/autoplay/start_picks.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/world.h"
#include "game/content/item_rules.h"
#include "game/content/items_data.h"
#include "game/room/item.h"

namespace tn::autoplay {

namespace {

// A thing of the room with the start anchors its record may draw; `home` is the one drawn.
struct Starter {
    Item* item = nullptr;
    std::vector<SceneObject*> starts;
    SceneObject* home = nullptr;
};

// Every thing of the room with more than one start anchor, standing on one of them.
std::vector<Starter> startersOf(World& world) {
    std::map<std::string, std::vector<std::string>, std::less<>> startsByAnchor;
    for (const RoomTable::Entry& entry : *ItemsData::ActiveRoom) {
        std::vector<std::string> names =
            nest::rules::splitKeepingEmpty(entry.data.START_POS_ANCHORS);
        std::erase(names, std::string());
        for (const std::string& name : names)
            startsByAnchor[name] = names;
    }
    std::vector<Starter> out;
    for (Item* item : world.findComponents<Item>()) {
        SceneObject* home = item->object().parent();
        if (!home || !home->parent() || item->object().name().rfind("HLP_", 0) == 0) continue;
        const auto found = startsByAnchor.find(home->name());
        if (found == startsByAnchor.end() || found->second.size() < 2) continue;
        Starter s{item, {}, home};
        for (const std::string& name : found->second)
            if (SceneObject* a = home->parent()->findChild(name)) s.starts.push_back(a);
        if (s.starts.size() > 1) out.push_back(std::move(s));
    }
    return out;
}

// Puts the thing on `to` as the room does when it starts: at the anchor's middle, the anchor
// unscaled, and the anchor of a dirt mark raised a little towards the viewer.
void place(const Starter& s, SceneObject& to) {
    SceneObject& thing = s.item->object();
    SceneObject* from = thing.parent();
    if (from == &to) return;
    const Vec3 local = thing.localPosition();
    thing.setParent(&to, false);
    to.setLocalScale({1.f, 1.f, 1.f});
    thing.setLocalPosition(local);
    if (s.item->itemActionType == ItemActionType::clean) {
        const Vec3 raise{0.f, 0.f, 0.1f};
        from->setPosition(from->position() - raise);
        to.setPosition(to.position() + raise);
    }
}

float side(const TouchTarget& t) {
    return std::min(t.width, t.height);
}

// The smallest target of each subject at each anchor, in the order first met.
class Smallest {
public:
    void keep(const TouchTarget& t, const std::string& anchor) {
        for (StartPickTarget& s : found_)
            if (s.target.subject == t.subject && s.anchor == anchor) {
                if (side(t) < side(s.target)) s.target = t;
                return;
            }
        found_.push_back({t, anchor});
    }
    std::vector<StartPickTarget> take() { return std::move(found_); }

private:
    std::vector<StartPickTarget> found_;
};

// The starts of each thing as found, to put back once the rounds are done.
class StartsAsFound {
public:
    explicit StartsAsFound(const std::vector<Starter>& starters) : starters_(starters) {
        for (const Starter& s : starters)
            for (SceneObject* a : s.starts)
                anchors_.emplace(a, a->localPosition());
    }
    StartsAsFound(const StartsAsFound&) = delete;
    StartsAsFound& operator=(const StartsAsFound&) = delete;
    ~StartsAsFound() {
        for (const Starter& s : starters_)
            place(s, *s.home);
        for (const auto& [anchor, local] : anchors_)
            anchor->setLocalPosition(local);
    }

private:
    const std::vector<Starter>& starters_;
    std::map<SceneObject*, Vec3> anchors_;
};

size_t roundsOf(const std::vector<Starter>& starters) {
    size_t rounds = 1;
    for (const Starter& s : starters)
        rounds = std::max(rounds, s.starts.size());
    return rounds;
}

SceneObject* roundStart(const Starter& s, size_t r) {
    return s.starts[r % s.starts.size()];
}

}  // namespace

void forEachStartRound(World& world, const std::function<void()>& visit) {
    const std::vector<Starter> starters = startersOf(world);
    const StartsAsFound asFound(starters);
    const size_t rounds = roundsOf(starters);
    for (size_t r = 0; r < rounds; ++r) {
        for (const Starter& s : starters)
            place(s, *roundStart(s, r));
        visit();
    }
}

std::vector<StartPickTarget> measureEveryStartPick(World& world, int room) {
    const std::vector<Starter> starters = startersOf(world);
    std::map<const SceneObject*, const Starter*> starterOf;
    for (const Starter& s : starters)
        starterOf[&s.item->object()] = &s;
    const size_t rounds = roundsOf(starters);

    const StartsAsFound asFound(starters);  // put back once the list is taken
    Smallest smallest;
    for (size_t r = 0; r < rounds; ++r) {
        for (const Starter& s : starters)
            place(s, *roundStart(s, r));
        std::set<const SceneObject*> measured;
        for (const TouchTarget& t : measureTouchTargets(world, room)) {
            const bool starter = starterOf.count(t.subject) != 0;
            smallest.keep(t, starter ? t.subject->parent()->name() : std::string());
            measured.insert(t.subject);
        }
        for (const Starter& s : starters) {
            if (!measured.count(&s.item->object())) continue;  // no gestures: it only narrows
            for (SceneObject* a : s.starts) {
                if (a == roundStart(s, r)) continue;
                place(s, *a);
                smallest.keep(measureTouchTarget(world, s.item->object(), room), a->name());
            }
            place(s, *roundStart(s, r));
        }
    }
    return smallest.take();
}

}  // namespace tn::autoplay
