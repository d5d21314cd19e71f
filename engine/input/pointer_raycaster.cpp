#include "engine/input/pointer_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tn {

namespace {
constexpr size_t kSortInPlaceUpTo = 32;
}  // namespace

void orderHits(World& world, std::vector<PointerHit>& hits, size_t first) {
    if (hits.size() <= first + 1) return;
    for (size_t i = first; i < hits.size(); ++i)
        if (hits[i].object) hits[i].order.sequence = world.placeOf(*hits[i].object);
    const auto begin = hits.begin() + static_cast<std::ptrdiff_t>(first);
    if (hits.size() - first > kSortInPlaceUpTo) {
        std::stable_sort(begin, hits.end(), drawnOver);
        return;
    }
    // A few hits, the usual case: sorted in place (stable), without the buffer a stable sort
    // takes from the heap.
    for (auto it = begin + 1; it != hits.end(); ++it)
        for (auto at = it; at != begin && drawnOver(*at, *(at - 1)); --at)
            std::iter_swap(at, at - 1);
}

}  // namespace tn
