#pragma once
// The ad networks of a build without real ones: both networks simulated as
// "settings/ads.json" says (see simulated_ads_settings.h), their events handed over at the
// start of each frame, their adverts drawn by the engine.

#include "game/ads/ad_networks.h"
#include "game/ads/simulated/ad_event_queue.h"
#include "game/ads/simulated/advert_presenter.h"
#include "game/ads/simulated/simulated_ads_settings.h"
#include "game/ads/simulated/simulated_partner_network.h"
#include "game/ads/simulated/simulated_primary_network.h"

namespace nest {

class SimulatedAdNetworks : public AdNetworks {
public:
    SimulatedAdNetworks(tn::World& world, const SimulatedAdsSettings& settings);

    PrimaryAdNetwork& primary() override { return primary_; }
    PartnerAdNetwork& partner() override { return partner_; }
    SimulatedPrimaryNetwork& simulatedPrimary() { return primary_; }
    SimulatedPartnerNetwork& simulatedPartner() { return partner_; }
    AdvertPresenter& presenter() { return presenter_; }
    // Both networks fill as said from now on (the --ads flag).
    void setFill(AdFill fill);

    void onInput(tn::World& world) override;

private:
    double now_ = 0.0;  // unscaled seconds: loads go on while the game is frozen
    AdEventQueue events_;
    AdvertPresenter presenter_;
    SimulatedPrimaryNetwork primary_;
    SimulatedPartnerNetwork partner_;
};

}  // namespace nest
