#pragma once
// What a system visits every frame (the things that draw, the rectangles it lays out, the
// graphics a pointer can hit), remembered in scene order with each object's place, and looked
// for again only after the scene's shape changed (World::structureVersion: objects made,
// re-parented or destroyed, components added). Whether an object is active or a component
// enabled is left to the visitor: that changes without a change of shape.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace tn {

template <class Entry>
class SceneList {
public:
    // The entries, found again first when the scene's shape changed since the last call:
    // `collect(object, place, out)` is called for every object, depth-first in scene order,
    // active or not, with its place (counting from 1, as World::placeOf numbers it).
    template <class Collect>
    const std::vector<Entry>& entries(const World& world, const Collect& collect) {
        if (version_ != world.structureVersion()) {
            entries_.clear();
            uint64_t place = 0;
            world.forEachObject([&](SceneObject& o) { collect(o, ++place, entries_); });
            version_ = world.structureVersion();
        }
        return entries_;
    }

private:
    std::vector<Entry> entries_;
    uint64_t version_ = UINT64_MAX;
};

}  // namespace tn
