#include "engine/input/pointer_raycaster.h"

#include <algorithm>

namespace tn {

void orderHits(World& world, std::vector<PointerHit>& hits, size_t first) {
    if (hits.size() <= first + 1) return;
    size_t unnumbered = hits.size() - first;
    visitInSceneOrder(world, [&](SceneObject& o, uint64_t place) {
        if (unnumbered == 0) return;
        for (size_t i = first; i < hits.size(); ++i)
            if (hits[i].object == &o) {
                hits[i].order.sequence = place;
                --unnumbered;
            }
    });
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), drawnOver);
}

}  // namespace tn
