#pragma once
// The game's only contact with advertising, on an object that lives through the whole run. It
// loads a banner once, keeps one primary interstitial and the primary rewarded video loaded,
// and offers two services: an interstitial between screens and a rewarded video for a hint or
// more time. For both, the partner network is asked first and the primary network is the
// fallback. A rewarded video's outcome reaches the room as "FinishWatchingVideo" (the reward)
// or "FinishWatchingVideoError" (none could be shown), sent to the main camera's object.
//
// The first interstitial carries the five handlers; when it closes it is replaced by a new one
// that has none, whose events go unheard for the rest of the run (it is loaded again only when
// a show request finds it not loaded, and that request shows nothing).
//
// Handlers hold the manager weakly and are taken off the network when it goes, so a late
// network event never reaches a destroyed manager.
//
// Data (template "Prefabs/AdsManager"): {"type": "AdsManager", "primaryAppID": "...",
//   "bannerPrimaryId": "...", "interstitalPrimaryId": "...", "videoPrimaryId": "...",
//   "partnerAdsGameId": "...", "partnerAdsVideoPlacementId": "rewardedVideo"}

#include <memory>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/ads/partner_ad_network.h"
#include "game/ads/primary_ad_network.h"

namespace nest {
class AdNetworks;
}

class AdsManager : public tn::Component {
public:
    // The ads manager of the running game, or null while there is none. Never creates one.
    static AdsManager* Instance();

    std::unique_ptr<nest::PrimaryBanner> bannerView;
    std::string primaryAppID;
    std::string bannerPrimaryId = nest::PrimaryTestUnits::kBanner;
    std::string interstitalPrimaryId = nest::PrimaryTestUnits::kInterstitial;
    std::string videoPrimaryId = nest::PrimaryTestUnits::kRewardedVideo;
    std::unique_ptr<nest::PrimaryInterstitial> interstitialPrimary;
    nest::PrimaryRewardedVideo* rewardBasedPrimaryVideo = nullptr;  // the network's, not ours
    nest::AdRequest requestPrimaryInterstitial;
    nest::AdRequest PrimaryVideoRequest;
    std::string partnerAdsGameId;
    std::string partnerAdsVideoPlacementId = "rewardedVideo";

    static void describe(tn::ClassBuilder<AdsManager>& c);
    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();

    // Renames the object "AdsManager", keeps it across scene loads, starts the networks.
    void onCreated() override;
    void onDestroyed() override;

    void InitializeAds();
    // Returns at once; shows an interstitial if either network has one ready.
    void ShowInterstitial();
    // The one entry for rewarded videos: updates GameData.bWatchVideoReady and, when
    // GameData.bWatchVideoStart is set, shows a video or sends "FinishWatchingVideoError"
    // before it returns.
    void IsVideoRewardAvailable();
    bool isVideoAvaiable();
    // `ID` selects nothing.
    void ShowVideoReward(int32_t ID);

    void PartnerAdsShowVideo();
    void PartnerAdsShowVideointer();
    void ShowPrimary();
    void PrimaryShowVideo();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    void HandleRewardBasedVideoLoadedPrimary();
    void HandleRewardBasedVideoFailedToLoadPrimary(const std::string& message);
    void HandleRewardBasedVideoOpenedPrimary();
    void HandleRewardBasedVideoStartedPrimary();
    void HandleRewardBasedVideoRewardedPrimary(const nest::AdReward& reward);
    void HandleRewardBasedVideoClosedPrimary();
    void HandleRewardBasedVideoLeftApplicationPrimary();

    void HandleShowResultPartner(nest::PartnerShowResult result);

private:
    nest::AdNetworks* networks() const;
    // Sends the message with the value true to the main camera's object, if there is one.
    void tellRoom(const char* message);
    // A handler that reaches this manager only while it exists.
    template <class... Args>
    auto guarded(void (AdsManager::*handler)(Args...));

    static tn::ComponentRef<AdsManager> instance;
};
