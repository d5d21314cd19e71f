#pragma once
// The advertising networks of the running game, one pair per world, installed with the game
// (see ads_setup.h). The ads manager talks to them only through this: a build for a real
// platform installs its own networks here, and nothing else changes. An implementation moves
// every network callback onto the main thread and hands it over at the start of a frame
// (its onInput), never inside the call that caused it.

#include "engine/core/world_system.h"
#include "game/ads/partner_ad_network.h"
#include "game/ads/primary_ad_network.h"

namespace tn {
class World;
}

namespace nest {

class AdNetworks : public tn::WorldSystem {
public:
    virtual PrimaryAdNetwork& primary() = 0;
    virtual PartnerAdNetwork& partner() = 0;

    // The world's networks, or null when it has none.
    static AdNetworks* of(const tn::World& world);
};

}  // namespace nest
