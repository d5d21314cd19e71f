/*
 * Each call asks Store afresh for the current world's preferences, so no pointer is kept across a
 * change of world. A null store becomes the key's absent value, false or a dropped write here,
 * which spares callers the check.
 */
#include "game/state/game_prefs.h"

#include "engine/core/world.h"
#include "engine/platform/preferences.h"

tn::Preferences* GamePrefs::Store() {
    tn::World* const world = tn::World::current();
    return world ? &world->preferences() : nullptr;
}

int32_t GamePrefs::Get(const IntPref& key) {
    const tn::Preferences* const store = Store();
    return store ? store->getInt(key.name, key.absent) : key.absent;
}

std::string GamePrefs::Get(const StringPref& key) {
    const tn::Preferences* const store = Store();
    // The absent text is a view, so it is copied into a string the caller owns.
    return store ? store->getString(key.name, key.absent) : std::string(key.absent);
}

void GamePrefs::Set(const IntPref& key, int32_t value) {
    if (tn::Preferences* const store = Store()) store->setInt(key.name, value);
}

void GamePrefs::Set(const StringPref& key, std::string_view value) {
    if (tn::Preferences* const store = Store()) store->setString(key.name, value);
}

// Takes a bare name and does not ask for the value's type, unlike the two Has overloads.
bool GamePrefs::HasKey(std::string_view name) {
    const tn::Preferences* const store = Store();
    return store && store->hasKey(name);
}

bool GamePrefs::Has(const IntPref& key) {
    const tn::Preferences* const store = Store();
    return store && store->hasInt(key.name);
}

bool GamePrefs::Has(const StringPref& key) {
    const tn::Preferences* const store = Store();
    return store && store->hasString(key.name);
}

void GamePrefs::DeleteKey(std::string_view name) {
    if (tn::Preferences* const store = Store()) store->deleteKey(name);
}

bool GamePrefs::Save() {
    tn::World* const world = tn::World::current();
    if (!world) return false;
    // The callback passes what flush reports to this world's log as warnings.
    return world->preferences().flush(
        [world](const std::string& line) { world->log().warning(line); });
}
