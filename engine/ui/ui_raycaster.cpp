/*
 * Answers pointer queries against the interface's graphics, appending to the caller's hit list.
 * Both queries walk the same cached target list and apply the same filter; the exact one then
 * sorts what it added, while the near one leaves its hits in list order with their distances.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace tn {

const std::vector<UiRaycaster::Target>& UiRaycaster::targets(World& world) {
    // The later component is drawn over the earlier: it goes first among equals.
    return graphics_.entries(world, [](SceneObject& o, uint64_t place, auto& found) {
        const auto& components = o.components();
        for (auto c = components.rbegin(); c != components.rend(); ++c)
            if (const Graphic* g = (*c)->as<Graphic>()) found.push_back({&o, g, place});
    });
}

bool UiRaycaster::hittable(const Target& t) {
    return t.object->activeInScene() && t.graphic->raycastTarget && t.graphic->visible() &&
           CanvasGroup::pointerBlockedAt(*t.object);
}

void UiRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    // Hits already in the list stay in front, untouched: only those from this index on are sorted.
    const size_t first = hits.size();
    for (const Target& t : targets(world)) {
        if (!hittable(t) || !t.graphic->contains(screen)) continue;
        DrawOrder order = t.graphic->drawOrder();
        order.sequence = t.place;
        hits.push_back({t.object, order});
    }
    // Stable, so graphics of one object that compare equal keep the later component first, as
    // listed.
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), drawnOver);
}

void UiRaycaster::raycastNear(World& world, Vec2 screen, float radius,
                              std::vector<PointerHit>& hits) {
    for (const Target& t : targets(world)) {
        if (!hittable(t)) continue;
        const float d = t.graphic->screenDistance(screen);
        // Written negated so that a NaN distance is dropped along with zero; with radius 10, a
        // distance of 10 still counts.
        if (!(d > 0.f) || d > radius) continue;
        DrawOrder order = t.graphic->drawOrder();
        order.sequence = t.place;
        hits.push_back({t.object, order, d});
    }
}

std::optional<Vec2> UiRaycaster::screenPosition(World&, const SceneObject& object) {
    // Either a canvas above or a rectangle of its own is enough.
    if (!Canvas::rootOf(object) && !object.get<UiRect>()) return std::nullopt;
    return tn::screenPosition(object);
}

}  // namespace tn
