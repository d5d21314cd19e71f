/*
 * Registers the advert components, installs the simulated networks and lets their fill be changed
 * afterwards. The change finds the networks through the world, so installGameAds must run first.
 */
#include "game/ads/ads_setup.h"

#include "engine/core/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/simulated/advert_overlay.h"
#include "game/ads/simulated/simulated_ad_networks.h"

namespace nest {

void installGameAds(tn::World& world) {
    world.types().add<AdsManager>("AdsManager");
    world.types().add<AdvertOverlay>("AdvertOverlay");
    SimulatedAdsSettings settings;
    std::string error;
    // A failed load is logged but does not stop the setup: the networks are installed either way.
    if (!loadSimulatedAdsSettings(world, settings, error)) world.log().error(error);
    world.addSystem<SimulatedAdNetworks>(world, settings);
}

bool setSimulatedAdFill(tn::World& world, std::string_view fill, std::string& error) {
    // Checked before the networks are looked up, so a wrong word gets its own message in any
    // world.
    AdFill f;
    if (!parseAdFill(fill, f)) {
        error = "--ads must be fill, fail, slow or random, not '" + std::string(fill) + "'";
        return false;
    }
    SimulatedAdNetworks* networks = world.system<SimulatedAdNetworks>();
    if (!networks) {
        error = "the game has no simulated ad networks";
        return false;
    }
    networks->setFill(f);
    return true;
}

}  // namespace nest
