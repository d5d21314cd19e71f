#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace tn {

namespace {

struct Candidate {
    Graphic* graphic;
    std::tuple<int, int, int, size_t> key;  // higher is on top
};

void gather(SceneObject& o, Vec2 screen, std::vector<Candidate>& out, size_t& order) {
    if (!o.activeInScene()) return;
    for (Graphic* g : o.getAll<Graphic>()) {
        ++order;
        if (!g->raycastTarget || !g->visible() || !CanvasGroup::pointerBlockedAt(o) ||
            !g->contains(screen))
            continue;
        const Canvas* c = Canvas::rootOf(o);
        const bool overlay = c && c->overlay();
        out.push_back({g,
                       {overlay ? 1 : 0, c && !overlay ? c->sortingLayerRank() : 0,
                        c ? c->sortingOrder : 0, order}});
    }
    for (size_t i = 0; i < o.childCount(); ++i)
        gather(*o.child(i), screen, out, order);
}

}  // namespace

void UiRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    std::vector<Candidate> found;
    size_t order = 0;
    const auto roots = world.roots();  // a copy: nothing may change it while we look
    for (const auto& r : roots)
        gather(*r, screen, found, order);
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.key > b.key; });
    for (const Candidate& c : found)
        hits.push_back({&c.graphic->object()});
}

std::optional<Vec2> UiRaycaster::screenPosition(World&, const SceneObject& object) {
    if (!Canvas::rootOf(object) && !object.get<UiRect>()) return std::nullopt;
    return tn::screenPosition(object);
}

}  // namespace tn
