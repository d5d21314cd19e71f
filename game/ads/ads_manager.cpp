/*
 * Runs the adverts of both networks from one component. Creation initialises the networks and
 * requests the banner, the rewarded video and the interstitial; show requests then pick a network
 * by what is ready at that moment. Events come back through weakly bound handlers, which log them,
 * message the room or load the next advert. Methods that need the networks look them up through
 * the world on each call and do nothing when there are none; only InitializeAds logs that.
 */
#include "game/ads/ads_manager.h"

#include <cstdio>

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "game/ads/ad_networks.h"
#include "game/state/game_data.h"

namespace {

// Fixed in code, while the placement for rewarded videos is a field that data can set.
constexpr const char* kPartnerInterstitialPlacement = "video";

// A reward amount as the log shows it: 1, 2.5, 0.1.
std::string amountText(double amount) {
    // Fifteen significant digits keep 0.1 from printing as 0.10000000000000001. The longest finite
    // result, such as -1.23456789012345e-308, takes 22 characters and fits.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", amount);
    return buf;
}

}  // namespace

tn::ComponentRef<AdsManager> AdsManager::instance;

// The cached reference is the class's one static field; a new one needs its reset here too. After
// this, Instance() searches the world again.
void AdsManager::ResetLaunchValues() {
    instance = {};
}

// The quoted names are the keys the template uses, so a spelling such as interstitalPrimaryId can
// change only together with the data.
void AdsManager::describe(tn::ClassBuilder<AdsManager>& c) {
    c.field("primaryAppID", &AdsManager::primaryAppID)
        .field("bannerPrimaryId", &AdsManager::bannerPrimaryId)
        .field("interstitalPrimaryId", &AdsManager::interstitalPrimaryId)
        .field("videoPrimaryId", &AdsManager::videoPrimaryId)
        .field("partnerAdsGameId", &AdsManager::partnerAdsGameId)
        .field("partnerAdsVideoPlacementId", &AdsManager::partnerAdsVideoPlacementId);
    c.message("ShowInterstitial", &AdsManager::ShowInterstitial)
        .message("IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable)
        .message("ShowVideoReward", &AdsManager::ShowVideoReward);
}

// With no current world the cached manager never matches, so the cache is emptied and the result
// is null. An empty cache is not remembered as an answer: the next call searches again and finds a
// manager created since.
AdsManager* AdsManager::Instance() {
    tn::World* const world = tn::World::current();
    // A manager cached from another world (an earlier run in the same process) does not count.
    if (AdsManager* cached = instance.get(); cached && &cached->world() == world) return cached;
    AdsManager* found = world ? world->findComponent<AdsManager>() : nullptr;
    instance = tn::ComponentRef<AdsManager>(found);
    return found;
}

// The callable captures a ComponentRef instead of a bare this, so a late call finds null and does
// nothing. Args keeps the handler's own parameter types: a const std::string& message is passed on
// by reference. The return type is deduced, so this definition must stay above its first use.
template <class... Args>
auto AdsManager::guarded(void (AdsManager::*handler)(Args...)) {
    return [self = tn::ComponentRef<AdsManager>(this), handler](Args... args) {
        if (AdsManager* m = self.get()) (m->*handler)(args...);
    };
}

nest::AdNetworks* AdsManager::networks() const {
    return nest::AdNetworks::of(world());
}

// The camera is looked up for each message because this object outlives scenes, and the room to
// tell is the one loaded now. Without a main camera the message is dropped.
void AdsManager::tellRoom(const char* message) {
    if (tn::SceneObject* camera = world().mainCameraObject())
        world().sendMessage(*camera, message, true);
}

void AdsManager::onCreated() {
    // Renamed before InitializeAds, whose error message includes the object's path.
    object().setName("AdsManager");
    object().keepAcrossScenes();
    InitializeAds();
}

void AdsManager::onDestroyed() {
    // The rewarded video belongs to the network, which outlives us: take our handlers off it.
    if (rewardBasedPrimaryVideo) rewardBasedPrimaryVideo->attach({});
    // The banner and the interstitial need no step here: unique_ptr members are destroyed with the
    // component.
    rewardBasedPrimaryVideo = nullptr;
}

void AdsManager::InitializeAds() {
    nest::AdNetworks* n = networks();
    if (!n) {
        world().log().error(object().path() + ": AdsManager: the game has no ad networks");
        return;
    }
    n->primary().initialize(primaryAppID);
    RequestBanner();
    // Must be set before RequestRewardedVideo, which returns at once while this pointer is null.
    rewardBasedPrimaryVideo = &n->primary().rewardedVideo();
    RequestRewardedVideo();
    // Partner placements load on their own after this, so only the primary network needs the
    // explicit requests.
    n->partner().initialize(partnerAdsGameId);
    RequestInterstitial();
}

void AdsManager::RequestBanner() {
    nest::AdNetworks* n = networks();
    if (!n) return;
    bannerView = n->primary().createBanner(bannerPrimaryId, nest::BannerSize::SmartBanner,
                                           nest::BannerPosition::Top);
    bannerView->load(nest::AdRequestBuilder().build());
}

void AdsManager::RequestInterstitial() {
    nest::AdNetworks* n = networks();
    if (!n) return;
    interstitialPrimary = n->primary().createInterstitial(interstitalPrimaryId);
    // Attached before the load starts, so its outcome has a handler to reach. The handlers are
    // matched by position: swapping two with the same signature would still compile but report the
    // wrong event.
    interstitialPrimary->attach(
        {guarded(&AdsManager::HandleOnAdLoaded), guarded(&AdsManager::HandleOnAdFailedToLoad),
         guarded(&AdsManager::HandleOnAdOpened), guarded(&AdsManager::HandleOnAdClosed),
         guarded(&AdsManager::HandleOnAdLeavingApplication)});
    // Kept in a field because ShowPrimary and HandleOnAdClosed load with the same request again.
    requestPrimaryInterstitial = nest::AdRequestBuilder().build();
    interstitialPrimary->load(requestPrimaryInterstitial);
}

void AdsManager::RequestRewardedVideo() {
    if (!rewardBasedPrimaryVideo) return;
    rewardBasedPrimaryVideo->attach(
        {guarded(&AdsManager::HandleRewardBasedVideoLoadedPrimary),
         guarded(&AdsManager::HandleRewardBasedVideoFailedToLoadPrimary),
         guarded(&AdsManager::HandleRewardBasedVideoOpenedPrimary),
         guarded(&AdsManager::HandleRewardBasedVideoStartedPrimary),
         guarded(&AdsManager::HandleRewardBasedVideoRewardedPrimary),
         guarded(&AdsManager::HandleRewardBasedVideoClosedPrimary),
         guarded(&AdsManager::HandleRewardBasedVideoLeftApplicationPrimary)});
    PrimaryVideoRequest = nest::AdRequestBuilder().build();
    rewardBasedPrimaryVideo->load(PrimaryVideoRequest, videoPrimaryId);
}

void AdsManager::ShowInterstitial() {
    nest::AdNetworks* n = networks();
    if (!n) return;
    if (n->partner().isReady(kPartnerInterstitialPlacement))
        PartnerAdsShowVideointer();
    else
        ShowPrimary();
}

// Shown without options, so no result comes back and no reward can follow.
void AdsManager::PartnerAdsShowVideointer() {
    if (nest::AdNetworks* n = networks()) n->partner().show(kPartnerInterstitialPlacement);
}

// One call either shows or loads, never both: after a call that only started a load, a later call
// is needed to show the advert.
void AdsManager::ShowPrimary() {
    if (!interstitialPrimary) return;
    if (interstitialPrimary->isLoaded())
        interstitialPrimary->show();
    else
        interstitialPrimary->load(requestPrimaryInterstitial);
}

// Makes the same two checks as ShowVideoReward; keep them in step, or a video reported as
// available may not be the one shown.
bool AdsManager::isVideoAvaiable() {
    nest::AdNetworks* n = networks();
    if (!n) return false;
    if (n->partner().isReady(partnerAdsVideoPlacementId)) return true;
    return rewardBasedPrimaryVideo && rewardBasedPrimaryVideo->isLoaded();
}

// Returns nothing: the answer is left in GameData. With the partner not ready, the primary video
// loaded and bWatchVideoStart set, bWatchVideoReady becomes true and the primary video is shown.
// bWatchVideoStart is only read here, so another call while it is still set shows or reports
// again.
void AdsManager::IsVideoRewardAvailable() {
    if (isVideoAvaiable()) {
        GameData::bWatchVideoReady = true;
        if (GameData::bWatchVideoStart) ShowVideoReward(0);
    } else {
        GameData::bWatchVideoReady = false;
        if (GameData::bWatchVideoStart) tellRoom("FinishWatchingVideoError");
    }
}

// The last branch is for direct calls: IsVideoRewardAvailable comes here only after finding a
// rewarded video ready. It falls back to the primary interstitial, whose handlers send no reward
// message.
void AdsManager::ShowVideoReward(int32_t /*ID*/) {
    nest::AdNetworks* n = networks();
    if (!n) return;
    if (n->partner().isReady(partnerAdsVideoPlacementId))
        PartnerAdsShowVideo();
    else if (rewardBasedPrimaryVideo && rewardBasedPrimaryVideo->isLoaded())
        rewardBasedPrimaryVideo->show();
    else
        ShowPrimary();
}

void AdsManager::PartnerAdsShowVideo() {
    nest::AdNetworks* n = networks();
    if (!n) return;
    // The braces build a PartnerShowOptions, so the outcome arrives in HandleShowResultPartner in
    // a later frame.
    n->partner().show(partnerAdsVideoPlacementId, {guarded(&AdsManager::HandleShowResultPartner)});
}

void AdsManager::PrimaryShowVideo() {
    if (rewardBasedPrimaryVideo) rewardBasedPrimaryVideo->show();
}

// Only Finished sends the room its reward message; the other outcomes are just logged.
void AdsManager::HandleShowResultPartner(nest::PartnerShowResult result) {
    switch (result) {
        case nest::PartnerShowResult::Finished:
            tellRoom("FinishWatchingVideo");
            world().log().info("Video completed - Offer a reward to the player");
            if (nest::AdNetworks* n = networks()) n->partner().initialize(partnerAdsGameId);
            break;
        case nest::PartnerShowResult::Skipped:
            world().log().warning("Video was skipped - Do NOT reward the player");
            break;
        case nest::PartnerShowResult::Failed:
            world().log().error("Video failed to show");
            break;
    }
}

// Load events change no state here: readiness is asked of the network when a show is requested.
void AdsManager::HandleOnAdLoaded() {
    world().log().info("HandleAdLoaded event received");
}

void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    world().log().info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleOnAdOpened() {
    world().log().info("HandleAdOpened event received");
}

void AdsManager::HandleOnAdClosed() {
    world().log().info("HandleAdClosed event received");
    nest::AdNetworks* n = networks();
    if (!n) return;
    // The new interstitial gets no handlers: its events go unheard from now on.
    interstitialPrimary = n->primary().createInterstitial(interstitalPrimaryId);
    interstitialPrimary->load(requestPrimaryInterstitial);
}

void AdsManager::HandleOnAdLeavingApplication() {
    world().log().info("HandleAdLeftApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoadedPrimary() {
    world().log().info("HandleRewardBasedVideoLoaded event received");
}

void AdsManager::HandleRewardBasedVideoFailedToLoadPrimary(const std::string& message) {
    world().log().info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                       message);
}

void AdsManager::HandleRewardBasedVideoOpenedPrimary() {
    world().log().info("HandleRewardBasedVideoOpened event received");
}

void AdsManager::HandleRewardBasedVideoStartedPrimary() {
    world().log().info("HandleRewardBasedVideoStarted event received");
}

// The primary network's counterpart of a Finished partner video. The amount and type go only to
// the log: 2.5 of "coins" ends the line with "2.5 coins", while the room gets the same message for
// any amount.
void AdsManager::HandleRewardBasedVideoRewardedPrimary(const nest::AdReward& reward) {
    tellRoom("FinishWatchingVideo");
    world().log().info("HandleRewardBasedVideoRewarded event received for " +
                       amountText(reward.amount) + " " + reward.type);
}

// Loads the next video so that a later request can find one ready. Closing grants nothing by
// itself; the reward has its own event.
void AdsManager::HandleRewardBasedVideoClosedPrimary() {
    world().log().info("HandleRewardBasedVideoClosed event received");
    nest::AdNetworks* n = networks();
    if (!n) return;
    rewardBasedPrimaryVideo = &n->primary().rewardedVideo();
    PrimaryVideoRequest = nest::AdRequestBuilder().build();
    rewardBasedPrimaryVideo->load(PrimaryVideoRequest, videoPrimaryId);
}

void AdsManager::HandleRewardBasedVideoLeftApplicationPrimary() {
    world().log().info("HandleRewardBasedVideoLeftApplication event received");
}
