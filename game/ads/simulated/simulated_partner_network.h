#pragma once
// The partner network, simulated: once initialised, the placements "video" and
// "rewardedVideo" (and any other placement asked about) load as the settings say. A shown
// placement is a skippable advert overlay; its result (finished when closed after the
// countdown, skipped, or failed when it was not ready) reaches the callback in a later frame,
// and the placement loads again.

#include <map>
#include <string>

#include "game/ads/partner_ad_network.h"
#include "game/ads/simulated/simulated_network.h"

namespace nest {

class SimulatedPartnerNetwork : public PartnerAdNetwork, public SimulatedNetwork {
public:
    using SimulatedNetwork::SimulatedNetwork;

    void initialize(const std::string& gameId) override;
    bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId) override;
    void show(const std::string& placementId, PartnerShowOptions options) override;

    const std::string& gameId() const { return gameId_; }

private:
    struct Placement {
        bool ready = false;
        bool loading = false;
    };
    using Placements = std::map<std::string, Placement, std::less<>>;

    // Starts loading the placement unless it is ready or loading already.
    void load(const std::string& placementId) const;
    static void report(const PartnerShowOptions& options, PartnerShowResult result);

    std::string gameId_;
    bool initialized_ = false;
    // Asking about a placement may start its load, hence mutable.
    mutable Placements placements_{{"video", {}}, {"rewardedVideo", {}}};
};

}  // namespace nest
