/*
 * Keeps drawers sorted by key without sorting them all again when a few keys change. setKey
 * records which drawers changed, and sorted sorts just those and merges them into the rest; with
 * no changes it returns the kept order at once. reset must come first, as it sizes the arrays that
 * drawer numbers index.
 */
#include "engine/render/kept_draw_order.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace tn {

void KeptDrawOrder::reset(size_t drawers) {
    keys_.assign(drawers, DrawOrder{});
    order_.resize(drawers);
    std::iota(order_.begin(), order_.end(), 0u);
    changed_.clear();
    isChanged_.assign(drawers, 0);
}

void KeptDrawOrder::setKey(size_t drawer, const DrawOrder& key) {
    DrawOrder& old = keys_[drawer];
    // Depth is compared by its bits, so an unchanged NaN does not count as a change on each call.
    if (old.space == key.space && old.layerRank == key.layerRank && old.order == key.order &&
        std::memcmp(&old.depth, &key.depth, sizeof key.depth) == 0 && old.sequence == key.sequence)
        return;
    old = key;
    if (!isChanged_[drawer]) {
        isChanged_[drawer] = 1;
        changed_.push_back(static_cast<uint32_t>(drawer));
    }
}

const std::vector<uint32_t>& KeptDrawOrder::sorted() {
    if (changed_.empty()) return order_;
    const auto less = [this](uint32_t a, uint32_t b) { return before(a, b); };
    // The drawers whose key stayed are still in order among themselves.
    kept_.clear();
    for (const uint32_t d : order_)
        if (!isChanged_[d]) kept_.push_back(d);
    std::sort(changed_.begin(), changed_.end(), less);
    order_.clear();
    std::merge(kept_.begin(), kept_.end(), changed_.begin(), changed_.end(),
               std::back_inserter(order_), less);
    for (const uint32_t d : changed_)
        isChanged_[d] = 0;
    changed_.clear();
    return order_;
}

}  // namespace tn
