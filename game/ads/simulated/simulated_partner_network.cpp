/*
 * Tracks each placement as idle, loading or ready, and moves it on through queued events. A load
 * decides its outcome at once but applies it when its event is delivered. A show uses up the ready
 * state, queues the overlay, and once the player closes or skips it, queues the result and starts
 * the next load.
 */
#include "game/ads/simulated/simulated_partner_network.h"

namespace nest {

namespace {
constexpr const char* kLabel = "Partner network";
constexpr const char* kRewardedPlacement = "rewardedVideo";
}  // namespace

void SimulatedPartnerNetwork::initialize(const std::string& gameId) {
    gameId_ = gameId;
    initialized_ = true;
    for (const auto& [id, placement] : placements_)
        load(id);
}

bool SimulatedPartnerNetwork::isReady(const std::string& placementId) const {
    const auto it = placements_.find(placementId);
    if (it != placements_.end()) return it->second.ready;
    // A placement asked about for the first time starts loading.
    placements_[placementId];
    // Before initialize() the placement is only noted down; initialize() then loads every one
    // noted.
    if (initialized_) load(placementId);
    return false;
}

void SimulatedPartnerNetwork::load(const std::string& placementId) const {
    Placement& p = placements_[placementId];
    // Keeps one load in flight per placement, so repeated requests neither queue more events nor
    // take more draws.
    if (p.ready || p.loading) return;
    p.loading = true;
    const LoadOutcome outcome = nextLoad();
    events().post(
        [this, placementId, fills = outcome.fills] {
            Placement& q = placements_[placementId];
            q.loading = false;
            q.ready = fills;
        },
        outcome.delaySeconds);
}

void SimulatedPartnerNetwork::report(const PartnerShowOptions& options, PartnerShowResult result) {
    if (options.resultCallback) options.resultCallback(result);
}

void SimulatedPartnerNetwork::show(const std::string& placementId) {
    show(placementId, {});
}

void SimulatedPartnerNetwork::show(const std::string& placementId, PartnerShowOptions options) {
    const auto it = placements_.find(placementId);
    if (it == placements_.end() || !it->second.ready || presenter().showing()) {
        // Even an immediate failure goes through the queue, so the callback never runs inside
        // show().
        events().post([options] { report(options, PartnerShowResult::Failed); });
        return;
    }
    // Cleared now and not when the overlay comes up, so a second show in the same frame fails.
    it->second.ready = false;
    const AdvertKind kind =
        placementId == kRewardedPlacement ? AdvertKind::RewardedVideo : AdvertKind::Interstitial;
    // The overlay comes up at the start of the next frame, as a real network's would.
    events().post([this, placementId, kind, options] {
        auto finish = [this, placementId, options](PartnerShowResult result) {
            return [this, placementId, options, result] {
                events().post([options, result] { report(options, result); });
                load(placementId);
            };
        };
        AdvertCallbacks callbacks;
        callbacks.skipped = finish(PartnerShowResult::Skipped);
        callbacks.closed = finish(PartnerShowResult::Finished);
        // Another advert may have come up since show() was called. The result is reported
        // directly, as this already runs in a later frame, and the placement loads again because
        // its ready state was spent.
        if (!presenter().present(kind, true, kLabel, std::move(callbacks))) {
            report(options, PartnerShowResult::Failed);
            load(placementId);
        }
    });
}

}  // namespace nest
