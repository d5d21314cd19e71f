#pragma once
// How the simulated ad networks behave, from "settings/ads.json" (every key optional):
//   {"fill": "fill", "loadSeconds": 3, "fillChance": 0.5, "seed": 1, "advertSeconds": 5,
//    "showBanner": true,
//    "primary": {"fill": "slow"}, "partner": {"fill": "fail", "fillChance": 0.3}}
// fill: "fill" every load succeeds in the next frame, "fail" none does, "slow" every load
//   succeeds `loadSeconds` later, "random" a load succeeds with the chance `fillChance`
//   (seeded by `seed`, so runs repeat) and fails otherwise, in the next frame.
// The top-level "fill", "loadSeconds" and "fillChance" apply to both networks; "primary" and
// "partner" change them for one. advertSeconds: how long an advert plays before it can be
// closed (a rewarded video earns its reward then). showBanner: draw the primary banner.
// A bad file or value is an error naming the file and the key; the defaults stay for it.

#include <cstdint>
#include <string>
#include <string_view>

namespace tn {
class World;
}

namespace nest {

enum class AdFill { Fill, Fail, Slow, Random };

// "fill", "fail", "slow" or "random".
bool parseAdFill(std::string_view text, AdFill& out);
const char* adFillName(AdFill fill);

struct SimulatedNetworkSettings {
    AdFill fill = AdFill::Fill;
    float loadSeconds = 3.f;
    float fillChance = 0.5f;
};

struct SimulatedAdsSettings {
    SimulatedNetworkSettings primary;
    SimulatedNetworkSettings partner;
    uint32_t seed = 1;
    float advertSeconds = 5.f;
    bool showBanner = true;

    // Both networks fill as said (the --ads flag).
    void setFill(AdFill fill) { primary.fill = partner.fill = fill; }
};

// Reads the world's "settings/ads.json" into `settings` (an absent file changes nothing);
// false with a message when the file or a value cannot be used.
bool loadSimulatedAdsSettings(tn::World& world, SimulatedAdsSettings& settings, std::string& error);

}  // namespace nest
