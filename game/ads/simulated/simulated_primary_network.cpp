/*
 * Builds interstitials and the rewarded video on one shared template, Ad, which holds the handlers
 * and the loading and loaded flags and sends its work through the event queue. A load sets the
 * flags and then calls a handler; a show spends the loaded flag and asks the presenter for the
 * overlay a frame later. What the player does on the overlay is queued once more before it reaches
 * the handlers. Banners skip all this: their load just puts one strip on the screen, owned by the
 * network's side and not by the banner object.
 */
#include "game/ads/simulated/simulated_primary_network.h"

#include "engine/core/world.h"

namespace nest {

namespace {

constexpr const char* kLabel = "Primary network";
constexpr const char* kNoFill = "No fill";
constexpr const char* kBannerTemplate = "Prefabs/Ads/Banner";
const AdReward kReward{"coins", 1.0};

// Handlers are optional, and calling an empty std::function would throw.
template <class F, class... Args>
void call(const F& handler, const Args&... args) {
    if (handler) handler(args...);
}

}  // namespace

// What an interstitial or the rewarded video is inside. Events in flight hold it weakly, so
// an ad that has been replaced (even from inside one of its own handlers) hears nothing more;
// an event being delivered keeps it alive until the event returns.
template <class Handlers>
struct SimulatedPrimaryNetwork::Ad : std::enable_shared_from_this<Ad<Handlers>> {
    explicit Ad(SimulatedPrimaryNetwork& n) : network(n) {}

    // A plain reference, so the network must outlive the ads it hands out.
    SimulatedPrimaryNetwork& network;
    Handlers handlers;
    bool loading = false;
    bool loaded = false;

    // Runs `event` on this ad in a later frame, if the ad still exists then.
    void later(std::function<void(Ad&)> event, double delaySeconds = 0.0) {
        // weak_from_this() gives a usable pointer only when a shared_ptr owns the ad, which is why
        // the classes below create it with make_shared.
        network.events().post(
            [weak = this->weak_from_this(), event = std::move(event)] {
                if (const auto ad = weak.lock()) event(*ad);
            },
            delaySeconds);
    }
    // A callable that, each time it is called, runs `event` on this ad in a later frame.
    std::function<void()> laterEachCall(std::function<void(Ad&)> event) {
        // If the countdown ends in frame 10, the event is posted then and the handler hears of it
        // in frame 11 at the earliest. The event is copied for each call, so the callable can be
        // used again.
        return [weak = this->weak_from_this(), event = std::move(event)] {
            if (const auto ad = weak.lock()) ad->later(event);
        };
    }

    void load() {
        // A repeated request is dropped without an event: the load under way will report, and an
        // advert already loaded is kept.
        if (loading || loaded) return;
        loading = true;
        const LoadOutcome outcome = network.nextLoad();
        later(
            [fills = outcome.fills](Ad& ad) {
                // Both flags are settled before the handler runs, so a handler that calls load()
                // after a failure starts a new load and one that calls show() after a success
                // finds the advert loaded.
                ad.loading = false;
                ad.loaded = fills;
                if (fills)
                    call(ad.handlers.loaded);
                else
                    call(ad.handlers.failedToLoad, std::string(kNoFill));
            },
            outcome.delaySeconds);
    }

    // The advert comes up in the next frame, when one is loaded and none is on the screen.
    void show(AdvertKind kind, bool skippable, AdvertCallbacks callbacks,
              std::function<void(Ad&)> opened) {
        // A refused show changes nothing and calls no handler.
        if (!loaded || network.presenter().showing()) return;
        // Spent at once, so a second show() before the overlay appears does nothing.
        loaded = false;
        later([kind, skippable, callbacks = std::move(callbacks),
               opened = std::move(opened)](Ad& ad) mutable {
            // Added here for both kinds of ad, since both handler sets have leavingApplication.
            callbacks.visited =
                ad.laterEachCall([](Ad& a) { call(a.handlers.leavingApplication); });
            // The presenter was free when show() was called, but an advert from the other network
            // may have been queued ahead of this one and be up by now.
            if (!ad.network.presenter().present(kind, skippable, kLabel, std::move(callbacks))) {
                ad.loaded = true;  // nothing was shown; it can be shown again
                return;
            }
            // Called directly, as this is already a later frame than the show().
            opened(ad);
        });
    }
};

// ---------------------------------------------------------------- banner

class SimulatedPrimaryNetwork::Banner : public PrimaryBanner {
public:
    explicit Banner(SimulatedPrimaryNetwork& network) : network_(network) {}

    void load(const AdRequest&) override {
        const LoadOutcome outcome = network_.nextLoad();
        if (!outcome.fills) return;
        // Captures the network and not the banner object, so the strip still comes up if that
        // object has been destroyed meanwhile.
        network_.events().post([&network = network_] { network.putBannerUp(); },
                               outcome.delaySeconds);
    }

private:
    SimulatedPrimaryNetwork& network_;
};

void SimulatedPrimaryNetwork::putBannerUp() {
    // One strip serves every banner, so further loads add nothing. showBanner is read on delivery,
    // so a change made while a load is waiting still counts.
    if (banner_ || !showBanner) return;
    std::string error;
    tn::SceneObject* o = world_.instantiate(kBannerTemplate, nullptr, &error);
    if (!o) {
        world_.log().error("The advert banner could not be shown: " + error);
        return;
    }
    o->keepAcrossScenes();
    banner_ = o;
}

// ---------------------------------------------------------------- interstitial

class SimulatedPrimaryNetwork::Interstitial : public PrimaryInterstitial {
public:
    explicit Interstitial(SimulatedPrimaryNetwork& network)
        : ad_(std::make_shared<Ad<InterstitialHandlers>>(network)) {}

    void attach(InterstitialHandlers handlers) override { ad_->handlers = std::move(handlers); }
    void load(const AdRequest&) override { ad_->load(); }
    bool isLoaded() const override { return ad_->loaded; }
    void show() override {
        using A = Ad<InterstitialHandlers>;
        AdvertCallbacks callbacks;
        // No skipped callback is set, because the advert is shown as not skippable.
        callbacks.closed = ad_->laterEachCall([](A& a) { call(a.handlers.closed); });
        ad_->show(AdvertKind::Interstitial, false, std::move(callbacks),
                  [](A& a) { call(a.handlers.opening); });
    }

private:
    std::shared_ptr<Ad<InterstitialHandlers>> ad_;
};

// ---------------------------------------------------------------- rewarded video

class SimulatedPrimaryNetwork::RewardedVideo : public PrimaryRewardedVideo {
public:
    explicit RewardedVideo(SimulatedPrimaryNetwork& network)
        : ad_(std::make_shared<Ad<RewardedVideoHandlers>>(network)) {}

    void attach(RewardedVideoHandlers handlers) override { ad_->handlers = std::move(handlers); }
    void load(const AdRequest&, const std::string& /*adUnitId*/) override { ad_->load(); }
    bool isLoaded() const override { return ad_->loaded; }
    void show() override {
        using A = Ad<RewardedVideoHandlers>;
        AdvertCallbacks callbacks;
        // The reward is posted when the countdown ends and the closing when the player acts after
        // it; the queue keeps that order, so rewarded is heard before closed.
        callbacks.completed = ad_->laterEachCall([](A& a) { call(a.handlers.rewarded, kReward); });
        callbacks.closed = ad_->laterEachCall([](A& a) { call(a.handlers.closed); });
        // A skip is heard as a plain closed, with no rewarded before it.
        callbacks.skipped = callbacks.closed;
        ad_->show(AdvertKind::RewardedVideo, true, std::move(callbacks), [](A& a) {
            call(a.handlers.opening);
            call(a.handlers.started);
        });
    }

private:
    std::shared_ptr<Ad<RewardedVideoHandlers>> ad_;
};

// ---------------------------------------------------------------- the network

SimulatedPrimaryNetwork::SimulatedPrimaryNetwork(tn::World& world,
                                                 SimulatedNetworkSettings settings, uint32_t seed,
                                                 AdEventQueue& events, AdvertPresenter& presenter)
    : SimulatedNetwork(settings, seed, events, presenter),
      world_(world),
      rewardedVideo_(std::make_unique<RewardedVideo>(*this)) {}

// Defined here because destroying the unique_ptr needs the full RewardedVideo type, which the
// header only declares.
SimulatedPrimaryNetwork::~SimulatedPrimaryNetwork() = default;

// Only keeps the id; loads do not wait for this call.
void SimulatedPrimaryNetwork::initialize(const std::string& appId) {
    appId_ = appId;
}

// The unit id, size and position are ignored; the look of the strip comes from its template.
std::unique_ptr<PrimaryBanner> SimulatedPrimaryNetwork::createBanner(const std::string&, BannerSize,
                                                                     BannerPosition) {
    return std::make_unique<Banner>(*this);
}

std::unique_ptr<PrimaryInterstitial> SimulatedPrimaryNetwork::createInterstitial(
    const std::string&) {
    return std::make_unique<Interstitial>(*this);
}

PrimaryRewardedVideo& SimulatedPrimaryNetwork::rewardedVideo() {
    return *rewardedVideo_;
}

}  // namespace nest
