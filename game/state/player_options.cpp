/*
 * Reads and writes the player's options straight from the preference store. KeyOf links an option
 * to its key, isOn turns the stored value into a yes or no, and set stores a choice and flushes
 * it. The one state kept in memory is warned_, which limits the log to one warning per option
 * until the next set.
 */
#include "game/state/player_options.h"

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/preferences.h"

namespace nest {

namespace {

constexpr tn::EnumName<PlayerOption> kOptionNames[] = {
    {"ToolTips", PlayerOption::ToolTips},       {"RelaxedPlay", PlayerOption::RelaxedPlay},
    {"TapToPlace", PlayerOption::TapToPlace},   {"ReducedMotion", PlayerOption::ReducedMotion},
    {"LargerTouch", PlayerOption::LargerTouch}, {"Vibration", PlayerOption::Vibration},
};

// The order must follow PlayerOption, because indexOf uses the enum value as the position:
// TapToPlace is 2 and picks the third key. Too few entries would leave a null pointer for KeyOf to
// follow.
constexpr std::array<const IntPref*, PlayerOptions::kCount> kKeys = {
    &PrefKeys::ToolTips,      &PrefKeys::RelaxedPlay, &PrefKeys::TapToPlace,
    &PrefKeys::ReducedMotion, &PrefKeys::LargerTouch, &PrefKeys::Vibration,
};

size_t indexOf(PlayerOption option) {
    return static_cast<size_t>(option);
}

// What the store holds under the key, for the warning: "the text \"yes\"", "the number 2".
std::string describeStored(const tn::Preferences& store, std::string_view key) {
    if (store.hasString(key)) return "the text \"" + store.getString(key) + "\"";
    if (store.hasFloat(key)) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(store.getFloat(key)));
        return std::string("the number ") + number;
    }
    // Reached when the value is neither text nor a float, so it is read as an integer.
    return "the number " + std::to_string(store.getInt(key));
}

}  // namespace

tn::EnumNames<PlayerOption> enumNames(const PlayerOption*) {
    return {"option", kOptionNames};
}

PlayerOptions* PlayerOptions::of(const tn::World& world) {
    return world.system<PlayerOptions>();
}

bool PlayerOptions::On(PlayerOption option) {
    if (tn::World* world = tn::World::current())
        if (const PlayerOptions* options = of(*world)) return options->isOn(option);
    // With no world, or no options installed in it, the default comes from the key alone.
    return KeyOf(option).absent == 1;
}

const IntPref& PlayerOptions::KeyOf(PlayerOption option) {
    return *kKeys[indexOf(option)];
}

bool PlayerOptions::isOn(PlayerOption option) const {
    if (!offered(option)) return false;
    const IntPref& key = KeyOf(option);
    const bool byDefault = key.absent == 1;
    const tn::Preferences& store = world_.preferences();
    if (!store.hasKey(key.name)) return byDefault;
    if (store.hasInt(key.name)) {
        const int32_t value = store.getInt(key.name);
        // A stored 2 falls through to the warning and then reads as the default.
        if (value == 0 || value == 1) return value == 1;
    }
    if (!warned_[indexOf(option)]) {
        // isOn may be called very often, so the flag is set before logging; it is mutable because
        // isOn is const.
        warned_[indexOf(option)] = true;
        world_.log().warning("Options: \"" + std::string(key.name) + "\" holds " +
                             describeStored(store, key.name) + ", not 0 or 1; read as " +
                             (byDefault ? "on" : "off"));
    }
    return byDefault;
}

void PlayerOptions::set(PlayerOption option, bool on) {
    // The choice is stored even where the option is not offered; isOn still reads it as off there.
    world_.preferences().setInt(KeyOf(option).name, on ? 1 : 0);
    warned_[indexOf(option)] = false;
    world_.preferences().flush([this](const std::string& line) { world_.log().warning(line); });
}

bool PlayerOptions::offered(PlayerOption option) const {
    return option != PlayerOption::Vibration || static_cast<bool>(world_.platform().vibrate);
}

}  // namespace nest
