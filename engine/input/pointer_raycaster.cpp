#include "engine/input/pointer_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tn {

void orderHits(World& world, std::vector<PointerHit>& hits, size_t first) {
    if (hits.size() <= first + 1) return;
    for (size_t i = first; i < hits.size(); ++i)
        if (hits[i].object) hits[i].order.sequence = world.placeOf(*hits[i].object);
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), drawnOver);
}

}  // namespace tn
