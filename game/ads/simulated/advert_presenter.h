#pragma once
// Puts one advert at a time on the screen for the simulated networks: the overlay template
// above every canvas, kept across scene loads, with the game frozen behind it (time scale 0)
// until the player closes or skips it.

#include <string>

#include "engine/core/object_ref.h"
#include "game/ads/simulated/advert_overlay.h"

namespace tn {
class World;
}

namespace nest {

class AdvertPresenter {
public:
    explicit AdvertPresenter(tn::World& world) : world_(world) {}

    // False (nothing shown) while another advert is up or when the overlay cannot be made.
    // `skipped` and `closed` run after the overlay has gone and the game runs again.
    bool present(AdvertKind kind, bool skippable, const std::string& networkLabel,
                 AdvertCallbacks callbacks);
    bool showing() const { return static_cast<bool>(overlay_); }
    // The overlay on the screen now, or null.
    AdvertOverlay* overlay() const;

    // How long an advert plays before it can be closed.
    float advertSeconds = 5.f;

private:
    void end();

    tn::World& world_;
    tn::ObjectRef overlay_;
    float pausedTimeScale_ = 1.f;
};

}  // namespace nest
