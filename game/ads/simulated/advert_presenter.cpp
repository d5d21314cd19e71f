/*
 * Brings an advert up by creating the overlay, freezing the world and starting the card, and takes
 * it down again through end(), which the wrapped skipped and closed callbacks run before the
 * caller's own. The other two callbacks pass through unwrapped, since the card stays up after
 * them.
 */
#include "game/ads/simulated/advert_presenter.h"

#include "engine/core/world.h"

namespace nest {

namespace {
constexpr const char* kOverlayTemplate = "Prefabs/Ads/AdvertOverlay";
}  // namespace

AdvertOverlay* AdvertPresenter::overlay() const {
    tn::SceneObject* o = overlay_.get();
    return o ? o->get<AdvertOverlay>() : nullptr;
}

bool AdvertPresenter::present(AdvertKind kind, bool skippable, const std::string& networkLabel,
                              AdvertCallbacks callbacks) {
    if (showing()) return false;
    std::string error;
    tn::SceneObject* o = world_.instantiate(kOverlayTemplate, nullptr, &error);
    AdvertOverlay* card = o ? o->get<AdvertOverlay>() : nullptr;
    if (!card) {
        world_.log().error(
            "The advert overlay could not be shown: " +
            (error.empty() ? std::string(kOverlayTemplate) + " has no AdvertOverlay" : error));
        // An object without the component would otherwise stay in the world with nothing holding
        // it.
        if (o) o->destroy();
        return false;
    }
    o->keepAcrossScenes();
    overlay_ = o;
    // Read before the freeze, so that a game running at 0.5 returns to 0.5 and not to 1.
    pausedTimeScale_ = world_.clock().timeScale;
    world_.setTimeScale(0.f);
    auto afterwards = [this](std::function<void()> then) {
        return [this, then = std::move(then)] {
            end();
            if (then) then();
        };
    };
    callbacks.skipped = afterwards(std::move(callbacks.skipped));
    callbacks.closed = afterwards(std::move(callbacks.closed));
    card->start(kind, skippable, advertSeconds, networkLabel, std::move(callbacks));
    return true;
}

void AdvertPresenter::end() {
    if (tn::SceneObject* o = overlay_.get()) o->destroy();
    overlay_ = tn::ObjectRef();
    world_.setTimeScale(pausedTimeScale_);
}

}  // namespace nest
