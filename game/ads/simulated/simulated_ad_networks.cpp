/*
 * Gives both networks the same event queue and presenter, so their events share one order and
 * their adverts take turns on the screen.
 */
#include "game/ads/simulated/simulated_ad_networks.h"

#include "engine/core/world.h"

namespace nest {

SimulatedAdNetworks::SimulatedAdNetworks(tn::World& world, const SimulatedAdsSettings& settings)
    : events_(world.clock()),
      presenter_(world),
      primary_(world, settings.primary, settings.seed, events_, presenter_),
      partner_(settings.partner, settings.seed + 1, events_, presenter_) {
    presenter_.advertSeconds = settings.advertSeconds;
    primary_.showBanner = settings.showBanner;
}

// Loads already under way keep the outcome drawn when they began; later ones follow the new fill.
void SimulatedAdNetworks::setFill(AdFill fill) {
    primary_.settings.fill = fill;
    partner_.settings.fill = fill;
}

void SimulatedAdNetworks::onInput(tn::World& world) {
    now_ += world.clock().unscaledDeltaTime;
    events_.deliver(now_);
}

}  // namespace nest
