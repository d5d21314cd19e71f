#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace tn {

void UiRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    const size_t first = hits.size();
    visitInSceneOrder(world, [&](SceneObject& o, uint64_t place) {
        if (!o.activeInScene()) return;
        // The later component is drawn over the earlier: it goes first among equals.
        const auto& components = o.components();
        for (auto c = components.rbegin(); c != components.rend(); ++c) {
            const Graphic* g = (*c)->as<Graphic>();
            if (!g || !g->raycastTarget || !g->visible() || !CanvasGroup::pointerBlockedAt(o) ||
                !g->contains(screen))
                continue;
            DrawOrder order = g->drawOrder();
            order.sequence = place;
            hits.push_back({&o, order});
        }
    });
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), drawnOver);
}

std::optional<Vec2> UiRaycaster::screenPosition(World&, const SceneObject& object) {
    if (!Canvas::rootOf(object) && !object.get<UiRect>()) return std::nullopt;
    return tn::screenPosition(object);
}

}  // namespace tn
