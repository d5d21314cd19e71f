#pragma once
// What the two simulated networks share: their settings, a seeded draw for "random" fills, the
// event queue and the advert presenter.

#include <cstdint>

#include "engine/core/random.h"
#include "game/ads/simulated/ad_event_queue.h"
#include "game/ads/simulated/advert_presenter.h"
#include "game/ads/simulated/simulated_ads_settings.h"

namespace nest {

class SimulatedNetwork {
public:
    SimulatedNetwork(SimulatedNetworkSettings settings, uint32_t seed, AdEventQueue& events,
                     AdvertPresenter& presenter)
        : settings(settings), events_(events), presenter_(presenter), draw_(seed) {}

    SimulatedNetworkSettings settings;

protected:
    struct LoadOutcome {
        bool fills;
        double delaySeconds;
    };
    // Decides the next load now, as the settings say.
    LoadOutcome nextLoad() const;
    AdEventQueue& events() const { return events_; }
    AdvertPresenter& presenter() const { return presenter_; }

private:
    AdEventQueue& events_;
    AdvertPresenter& presenter_;
    mutable tn::Random draw_;
};

}  // namespace nest
