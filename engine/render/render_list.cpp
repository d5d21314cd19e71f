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

void RenderList::sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return drawsBefore(a.key, b.key);
    });
}

}  // namespace tn
