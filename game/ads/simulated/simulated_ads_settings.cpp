/*
 * Reads the advert settings in two passes: the top-level keys go into a shared set of network
 * values, which is copied to both networks, and then each network's own object is laid over its
 * copy. A Reader checks the values and collects the error along the way. A bad value does not stop
 * the reading, so good values are still applied when the result is false.
 */
#include "game/ads/simulated/simulated_ads_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace nest {

namespace {

constexpr const char* kFile = "settings/ads.json";

// Keeps the first error only: once ok is false, later failures leave the message alone, so it
// names the first bad key met.
struct Reader {
    std::string& error;
    bool ok = true;

    void fail(const std::string& where, const std::string& what) {
        if (ok) error = std::string(kFile) + ": \"" + where + "\" " + what;
        ok = false;
    }

    // The keys one network may have; true when `key` was one of them.
    bool network(const std::string& where, const std::string& key, const nlohmann::json& v,
                 SimulatedNetworkSettings& out) {
        if (key == "fill") {
            // The type is tested before get, which would throw on a value of another type; a word
            // that is not a fill leaves out.fill as it was.
            if (!v.is_string() || !parseAdFill(v.get<std::string>(), out.fill))
                fail(where, "must be \"fill\", \"fail\", \"slow\" or \"random\"");
        } else if (key == "loadSeconds") {
            if (v.is_number() && v.get<double>() >= 0.0)
                out.loadSeconds = v.get<float>();
            else
                fail(where, "must be a number of seconds, 0 or more");
        } else if (key == "fillChance") {
            if (v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0)
                out.fillChance = v.get<float>();
            else
                fail(where, "must be a number from 0 to 1");
        } else {
            return false;
        }
        return true;
    }

    // Keys are reported with their network in front, as in "partner.fill".
    void networkObject(const std::string& name, const nlohmann::json& v,
                       SimulatedNetworkSettings& out) {
        if (!v.is_object()) return fail(name, "must be an object");
        for (const auto& [key, value] : v.items())
            if (!network(name + "." + key, key, value, out)) fail(name + "." + key, "is unknown");
    }
};

}  // namespace

// Compares against adFillName, so the spelling of each fill is kept in one place; out is written
// only on a match.
bool parseAdFill(std::string_view text, AdFill& out) {
    for (AdFill f : {AdFill::Fill, AdFill::Fail, AdFill::Slow, AdFill::Random})
        if (text == adFillName(f)) {
            out = f;
            return true;
        }
    return false;
}

const char* adFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Fill:
            return "fill";
        case AdFill::Fail:
            return "fail";
        case AdFill::Slow:
            return "slow";
        case AdFill::Random:
            return "random";
    }
    return "fill";
}

bool loadSimulatedAdsSettings(tn::World& world, SimulatedAdsSettings& settings,
                              std::string& error) {
    if (!world.resources().exists(kFile)) return true;
    const nlohmann::json* doc = world.resources().load(kFile, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        error = std::string(kFile) + ": expected an object";
        return false;
    }
    Reader r{error};
    // The shared keys first, so a network's own keys win whatever the order in the file.
    SimulatedNetworkSettings shared = settings.primary;
    for (const auto& [key, v] : doc->items()) {
        if (r.network(key, key, v, shared)) continue;
        if (key == "seed") {
            // Negative and fractional numbers are not unsigned ones, and the range is checked on
            // 64 bits before narrowing, so 4294967296 is refused and does not wrap to 0.
            if (v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX)
                settings.seed = v.get<uint32_t>();
            else
                r.fail(key, "must be a whole number from 0 to 4294967295");
        } else if (key == "advertSeconds") {
            if (v.is_number() && v.get<double>() > 0.0)
                settings.advertSeconds = v.get<float>();
            else
                r.fail(key, "must be a number of seconds above 0");
        } else if (key == "showBanner") {
            if (v.is_boolean())
                settings.showBanner = v.get<bool>();
            else
                r.fail(key, "must be true or false");
        } else if (key != "primary" && key != "partner" && key != "comment") {
            r.fail(key, "is unknown");
        }
    }
    // With "fill": "fail" at the top and "slow" under "partner", the primary fails and the partner
    // is slow. What settings.partner held on entry is replaced, as the shared values start from
    // settings.primary.
    settings.primary = settings.partner = shared;
    if (doc->contains("primary")) r.networkObject("primary", (*doc)["primary"], settings.primary);
    if (doc->contains("partner")) r.networkObject("partner", (*doc)["partner"], settings.partner);
    return r.ok;
}

}  // namespace nest
