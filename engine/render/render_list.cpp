/*
 * Orders a frame's draw items back to front. drawsBefore is the one comparison, sort applies it to
 * each item, and arrange takes an order worked out elsewhere. Both fill sorted_ and swap it with
 * items_, so the two buffers trade places and keep their capacity.
 */
#include "engine/render/render_list.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tn {

bool drawsBefore(const DrawOrder& a, const DrawOrder& b) {
    if (a.space != b.space) return a.space < b.space;
    if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
    if (a.order != b.order) return a.order < b.order;
    // Depth is the one field compared in reverse: with the fields above equal, depth 5 draws
    // before depth 2.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

void visitInSceneOrder(const World& world,
                       const std::function<void(SceneObject&, uint64_t place)>& visit) {
    // Incremented before each call, so the first object gets 1 and 0 stays the value of an
    // unnumbered key.
    uint64_t place = 0;
    world.forEachObject([&](SceneObject& o) { visit(o, ++place); });
}

const std::vector<TextRun>& TextRuns::list() const {
    static const std::vector<TextRun> none;
    return runs_ ? *runs_ : none;
}

void RenderList::sort() {
    // Sorts the items' keys side by side (an item is large, its key small), then moves each
    // item once. Equal keys keep their collection order: the place breaks the tie.
    keys_.resize(items_.size());
    for (uint32_t i = 0; i < keys_.size(); ++i)
        keys_[i] = {items_[i].key, i};
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (drawsBefore(a.key, b.key)) return true;
        if (drawsBefore(b.key, a.key)) return false;
        return a.index < b.index;
    });
    if (std::is_sorted(keys_.begin(), keys_.end(),
                       [](const SortKey& a, const SortKey& b) { return a.index < b.index; }))
        return;
    sorted_.clear();
    for (const SortKey& k : keys_)
        sorted_.push_back(std::move(items_[k.index]));
    items_.swap(sorted_);
}

// For items A, B, C the order {2, 0, 1} gives C, A, B. An index left out would lose its item, and
// a repeated one would add a moved-from item.
void RenderList::arrange(const std::vector<uint32_t>& order) {
    bool inPlace = true;
    for (uint32_t i = 0; i < order.size() && inPlace; ++i)
        inPlace = order[i] == i;
    if (inPlace) return;
    sorted_.clear();
    for (const uint32_t i : order)
        sorted_.push_back(std::move(items_[i]));
    items_.swap(sorted_);
}

}  // namespace tn
