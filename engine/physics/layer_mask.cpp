/*
 * Builds a mask by looking each name up in the world's PhysicsLayers and setting the bit of its
 * index. A name that cannot be used is logged and skipped, and the others still count.
 */
#include "engine/physics/layer_mask.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"

namespace tn {

LayerMask LayerMask::named(World& world, std::initializer_list<std::string_view> names) {
    const PhysicsLayers& layers = PhysicsLayers::of(world);
    // Starts empty, so if no name can be used the mask contains no layer and queries with it find
    // nothing. A repeated name just sets the same bit again.
    LayerMask mask;
    for (const std::string_view n : names) {
        const int index = layers.index(n);
        if (index < 0)
            world.log().error("physics layer '" + std::string(n) +
                              "' is not in settings/physics_layers.json");
        else if (index >= kMaxLayers)
            world.log().error("physics layer '" + std::string(n) + "' is past the first " +
                              std::to_string(kMaxLayers) + " layers; queries cannot use it");
        else
            mask = mask.with(index);
    }
    return mask;
}

}  // namespace tn
