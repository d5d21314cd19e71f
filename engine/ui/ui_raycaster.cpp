/*
 * Finds the graphics under a screen point and appends them to the hits, topmost first. Candidates
 * come from a scene list, while their state is tested anew on each cast.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace tn {

void UiRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    // The caller's list may already hold hits; only those added here are sorted.
    const size_t first = hits.size();
    // The later component is drawn over the earlier: it goes first among equals.
    const auto& targets = graphics_.entries(world, [](SceneObject& o, uint64_t place, auto& found) {
        const auto& components = o.components();
        for (auto c = components.rbegin(); c != components.rend(); ++c)
            if (const Graphic* g = (*c)->as<Graphic>()) found.push_back({&o, g, place});
    });
    for (const Target& t : targets) {
        SceneObject& o = *t.object;
        const Graphic* g = t.graphic;
        if (!o.activeInScene() || !g->raycastTarget || !g->visible() ||
            !CanvasGroup::pointerBlockedAt(o) || !g->contains(screen))
            continue;
        DrawOrder order = g->drawOrder();
        // Graphics of one object share its place, so they can compare equal; the stable sort then
        // keeps the later component first.
        order.sequence = t.place;
        hits.push_back({&o, order});
    }
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), drawnOver);
}

std::optional<Vec2> UiRaycaster::screenPosition(World&, const SceneObject& object) {
    if (!Canvas::rootOf(object) && !object.get<UiRect>()) return std::nullopt;
    // The qualifier is needed, as the member of the same name hides the free function.
    return tn::screenPosition(object);
}

}  // namespace tn
