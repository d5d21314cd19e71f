/*
 * Keeps the layer names in draw order; a layer's rank is its index, so in Default, Back, Front the
 * rank of Front is 2.
 */
#include "engine/render/sorting_layers.h"

namespace tn {

SortingLayers::SortingLayers() : names_{"Default"} {}

void SortingLayers::set(std::vector<std::string> names) {
    names_ = std::move(names);
    // Has to follow the assignment above, because rank searches names_.
    defaultRank_ = rank("Default");
    ++version_;
}

int SortingLayers::rank(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace tn
