#pragma once
// The colliders' world boxes, kept together in one list so that a point query tests every box
// first and reaches a collider's component and object only where the point lies in its box: a
// scene larger than the cache would otherwise wait on memory for every collider. The boxes are
// computed again only after the scene's shape (World::structureVersion) or its geometry
// (World::geometryVersion: a transform or a collider's shape written) changed; activity,
// enabled state and layers are asked of each collider whose box holds the point.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace tn {

class Collider2D;
class World;

class ColliderBounds {
public:
    // What overlapPointAll finds, in its order, into `out` (cleared first).
    void overlapPointAll(const World& world, Vec2 point, std::vector<Collider2D*>& out,
                         LayerMask layers = LayerMask::everything());

private:
    struct Entry {
        Vec2 min, max;  // the collider's world box; everything when it cannot tell
        Collider2D* collider;
    };
    void refresh(const World& world);

    std::vector<Entry> entries_;
    std::vector<Collider2D*> all_;
    uint64_t structure_ = UINT64_MAX;
    uint64_t geometry_ = UINT64_MAX;
};

}  // namespace tn
