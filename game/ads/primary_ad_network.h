#pragma once
// What the game asks of its primary advertising network: a banner, interstitials and the one
// rewarded-video object, each loaded ahead of use by ad unit id. An implementation delivers
// every event on the main thread, in a frame after the call that caused it (never inside that
// call), through the handlers attached to the ad. Attaching handlers replaces the ones attached
// before, so nothing is ever heard twice; an ad without handlers goes unheard.

#include <functional>
#include <memory>
#include <string>

namespace nest {

// A request for an ad. The game asks for plain ones, without targeting.
struct AdRequest {};

class AdRequestBuilder {
public:
    AdRequest build() const { return {}; }
};

// The network's own test units, for a build that has not been given real ones.
namespace PrimaryTestUnits {
inline constexpr const char* kBanner = "test/banner";
inline constexpr const char* kInterstitial = "test/interstitial";
inline constexpr const char* kRewardedVideo = "test/rewarded-video";
}  // namespace PrimaryTestUnits

enum class BannerSize { SmartBanner };  // the full width of the screen
enum class BannerPosition { Top, Bottom };

class PrimaryBanner {
public:
    virtual ~PrimaryBanner() = default;
    virtual void load(const AdRequest& request) = 0;
};

struct InterstitialHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class PrimaryInterstitial {
public:
    virtual ~PrimaryInterstitial() = default;
    virtual void attach(InterstitialHandlers handlers) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the advert if one is loaded; nothing otherwise.
    virtual void show() = 0;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

struct RewardedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    // The player has watched enough to earn the reward; comes before `closed`.
    std::function<void(const AdReward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class PrimaryRewardedVideo {
public:
    virtual ~PrimaryRewardedVideo() = default;
    virtual void attach(RewardedVideoHandlers handlers) = 0;
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the video if one is loaded; nothing otherwise.
    virtual void show() = 0;
};

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<PrimaryBanner> createBanner(const std::string& adUnitId,
                                                        BannerSize size,
                                                        BannerPosition position) = 0;
    virtual std::unique_ptr<PrimaryInterstitial> createInterstitial(
        const std::string& adUnitId) = 0;
    // The network's single rewarded-video object, alive as long as the network.
    virtual PrimaryRewardedVideo& rewardedVideo() = 0;
};

}  // namespace nest
