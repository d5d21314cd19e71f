#pragma once
// Registers the ads manager and the advert overlay with a world and gives it its ad networks:
// the simulated ones, as "settings/ads.json" says.

#include <string>
#include <string_view>

namespace tn {
class World;
}

namespace nest {

void installGameAds(tn::World& world);

// Makes both simulated networks "fill", "fail", "slow" or "random" (the --ads flag); false
// with a message for another word or when the world has no simulated networks.
bool setSimulatedAdFill(tn::World& world, std::string_view fill, std::string& error);

}  // namespace nest
