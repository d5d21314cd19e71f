#pragma once
// The primary network, simulated: loads fill or fail as the settings say, a shown interstitial
// or rewarded video is an advert overlay, and every event comes in a later frame. The banner
// is a slim strip at the top of the screen for the rest of the run. A failed load reports
// "No fill". A rewarded video earns 1 "coins" when its countdown ends, before it is closed.

#include <memory>
#include <string>

#include "engine/core/object_ref.h"
#include "game/ads/primary_ad_network.h"
#include "game/ads/simulated/simulated_network.h"

namespace tn {
class World;
class SceneObject;
}  // namespace tn

namespace nest {

class SimulatedPrimaryNetwork : public PrimaryAdNetwork, public SimulatedNetwork {
public:
    SimulatedPrimaryNetwork(tn::World& world, SimulatedNetworkSettings settings, uint32_t seed,
                            AdEventQueue& events, AdvertPresenter& presenter);
    ~SimulatedPrimaryNetwork() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<PrimaryBanner> createBanner(const std::string& adUnitId, BannerSize size,
                                                BannerPosition position) override;
    std::unique_ptr<PrimaryInterstitial> createInterstitial(const std::string& adUnitId) override;
    PrimaryRewardedVideo& rewardedVideo() override;

    const std::string& appId() const { return appId_; }
    bool showBanner = true;

    // The banner strip on the screen, once a banner has loaded.
    tn::SceneObject* banner() const { return banner_.get(); }

private:
    template <class Handlers>
    struct Ad;
    class Banner;
    class Interstitial;
    class RewardedVideo;

    void putBannerUp();

    tn::World& world_;
    std::string appId_;
    tn::ObjectRef banner_;
    std::unique_ptr<RewardedVideo> rewardedVideo_;
};

}  // namespace nest
