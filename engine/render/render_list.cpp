#include "engine/render/render_list.h"

#include <algorithm>

namespace tn {

bool drawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.space != b.space) return a.space < b.space;
    if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
}

void RenderList::sort() {
    std::stable_sort(items_.begin(), items_.end(), drawsBefore);
}

}  // namespace tn
