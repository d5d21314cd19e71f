#include "engine/render/render_list.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tn {

bool drawsBefore(const DrawOrder& a, const DrawOrder& b) {
    if (a.space != b.space) return a.space < b.space;
    if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

void visitInSceneOrder(const World& world,
                       const std::function<void(SceneObject&, uint64_t place)>& visit) {
    uint64_t place = 0;
    world.forEachObject([&](SceneObject& o) { visit(o, ++place); });
}

const std::vector<TextRun>& TextRuns::list() const {
    static const std::vector<TextRun> none;
    return runs_ ? *runs_ : none;
}

void RenderList::sort() {
    // Sorts the items' places, not the items (a text item is large), then moves each item once.
    // Equal keys keep their collection order: the place breaks the tie.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const DrawOrder& ka = items_[a].key;
        const DrawOrder& kb = items_[b].key;
        if (drawsBefore(ka, kb)) return true;
        if (drawsBefore(kb, ka)) return false;
        return a < b;
    });
    if (std::is_sorted(order_.begin(), order_.end())) return;
    sorted_.clear();
    for (const uint32_t i : order_)
        sorted_.push_back(std::move(items_[i]));
    items_.swap(sorted_);
}

}  // namespace tn
