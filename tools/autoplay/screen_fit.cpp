/*
 * Finds the room's open tasks whose picture is not whole in view, at the start anchors tried for
 * them. The work runs inside forEachStartRound, which moves the things and calls back once a
 * round. Each call rebuilds the render list, reduces its items to screen rectangles, and compares
 * a thing's joined rectangle with the screen and with the interface's rectangles. Cuts gather in
 * one result across the rounds, with repeats dropped.
 */
#include "tools/autoplay/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"
#include "game/room/item.h"
#include "tools/autoplay/start_picks.h"

namespace tn::autoplay {

namespace {

// A little of a picture's soft edge may touch the screen's edge or the interface unnoticed.
constexpr float kSlackCss = 2.f;

// Starts inside out, so the first add() sets all four sides and a box that was given nothing still
// reads as empty.
struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool empty() const { return x0 > x1 || y0 > y1; }
    void add(const Box& b) {
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
};

// The screen rectangle an item's box covers, turned boxes by their corners.
Box boxOf(const DrawItem& item) {
    Box b;
    for (const float sx : {-0.5f, 0.5f})
        for (const float sy : {-0.5f, 0.5f}) {
            // Corners are taken after the transform: a 10x10 picture turned by 45 degrees gives a
            // box about 14.1 wide.
            const Vec3 p = item.transform.apply({sx * item.size.x, sy * item.size.y, 0.f});
            b.add({p.x, p.y, p.x, p.y});
        }
    return b;
}

// The root counts as within itself.
bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// The interface over the room: what the HUD, the tool bar and the bin draw now, each part
// named by its path from its root.
struct Cover {
    std::string name;
    Box box;
};

std::string pathBelow(const SceneObject& o, const SceneObject& root) {
    std::string path = o.name();
    // Stopping at the root's parent keeps the root's own name in the path. `o` must lie within
    // `root`, or the walk runs on to the top of the scene.
    for (const SceneObject* p = o.parent(); p && p != root.parent(); p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

std::vector<Cover> coversOf(World& world, const RenderList& list) {
    std::vector<const SceneObject*> roots;
    for (const char* path : {"Canvas/HUD", "ToolBar", "Trash"})
        if (const SceneObject* o = world.find(path)) roots.push_back(o);
    std::vector<Cover> out;
    for (const DrawItem& item : list.items()) {
        // Nearly transparent items are skipped, since they hide nothing a player would notice.
        if (!item.source || item.color.a < 0.05f) continue;
        for (const SceneObject* root : roots)
            if (within(item.source, *root)) {
                out.push_back({pathBelow(*item.source, *root), boxOf(item)});
                break;
            }
    }
    return out;
}

// The things a player is to see at the start: every open task of the room.
std::vector<const Item*> thingsOf(World& world) {
    std::vector<const Item*> out;
    // rfind from position 0 can match only at the start, so just names beginning with "HLP_" are
    // left out.
    for (const Item* item : world.findComponents<Item>())
        if (item->enabledInScene() && !item->taskCompleted() &&
            item->object().name().rfind("HLP_", 0) != 0)
            out.push_back(item);
    return out;
}

}  // namespace

std::vector<CutThing> findCutThings(World& world, int room) {
    std::vector<CutThing> out;
    RenderSystem* render = world.system<RenderSystem>();
    if (!render) return out;
    const float css = world.pixelsPerCssPixel();
    const float slack = kSlackCss * css;
    const float w = static_cast<float>(world.screen().width);
    const float h = static_cast<float>(world.screen().height);
    // A thing with fewer starts than there are rounds returns to the same anchor; the same cut,
    // worded alike, is then listed once.
    std::set<std::pair<std::string, std::string>> met;  // thing and start, once each
    const auto add = [&](const Item& item, std::string why) {
        const SceneObject& o = item.object();
        const std::string anchor = o.parent() ? o.parent()->name() : std::string();
        if (!met.emplace(o.name() + "\n" + anchor, why).second) return;
        out.push_back({room, o.name(), anchor, std::move(why)});
    };
    const auto cssText = [&](float px) { return std::to_string(std::lround(px / css)); };
    RenderList list;
    forEachStartRound(world, [&] {
        // The things have moved since the last round, so the old rectangles no longer hold.
        list.clear();
        render->build(world, list);
        const std::vector<Cover> covers = coversOf(world, list);
        for (const Item* item : thingsOf(world)) {
            Box b;
            for (const DrawItem& d : list.items())
                if (d.source && d.color.a >= 0.05f && within(d.source, item->object()))
                    b.add(boxOf(d));
            if (b.empty()) continue;
            // Positive means outside, with y growing upwards. At 2 pixels per CSS pixel the slack
            // is 4: x0 = -10 gives "past the left edge by 5 CSS px", x0 = -3 gives nothing.
            const std::pair<float, const char*> edges[] = {
                {-b.x0, "left"}, {b.x1 - w, "right"}, {-b.y0, "bottom"}, {b.y1 - h, "top"}};
            for (const auto& [past, edge] : edges)
                if (past > slack)
                    add(*item,
                        std::string("past the ") + edge + " edge by " + cssText(past) + " CSS px");
            for (const Cover& c : covers) {
                // Negative when the two lie apart. A thing over 100..180 and a cover over 160..240
                // share 180 - 160 = 20 pixels; both directions must exceed the slack, so boxes
                // that merely touch don't count.
                const float across = std::min(b.x1, c.box.x1) - std::max(b.x0, c.box.x0);
                const float up = std::min(b.y1, c.box.y1) - std::max(b.y0, c.box.y0);
                if (across > slack && up > slack)
                    add(*item, "under " + c.name + " by " + cssText(across) + "x" + cssText(up) +
                                   " CSS px");
            }
        }
    });
    return out;
}

std::string describe(const CutThing& cut) {
    return "room " + std::to_string(cut.room) + "'s " + cut.name +
           (cut.anchor.empty() ? "" : " at " + cut.anchor) + ": " + cut.why;
}

}  // namespace tn::autoplay
