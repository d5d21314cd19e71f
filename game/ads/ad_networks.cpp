/*
 * Finds the pair by its type among the world's systems.
 */
#include "game/ads/ad_networks.h"

#include "engine/core/world.h"

namespace nest {

AdNetworks* AdNetworks::of(const tn::World& world) {
    return world.system<AdNetworks>();
}

}  // namespace nest
