#pragma once
// The game's way to the preference store of the running world (tn::World::current()).
// An absent key, or one holding another type, reads as the key's absent value. Writes stay in
// memory until Save() or the engine's flush at pause and quit. With no running world, reads give
// the absent value and writes are dropped.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/pref_keys.h"

namespace tn {
class Preferences;
}

struct GamePrefs {
    static int32_t Get(const IntPref& key);
    static std::string Get(const StringPref& key);
    static void Set(const IntPref& key, int32_t value);
    static void Set(const StringPref& key, std::string_view value);
    static bool HasKey(std::string_view name);
    // The key holds a value of its own type: a key stored with another type reads as absent.
    static bool Has(const IntPref& key);
    static bool Has(const StringPref& key);
    static void DeleteKey(std::string_view name);
    // Writes the store to disk now; false when it could not (the reason is in the debug log).
    static bool Save();

    // The store itself, null when no world is running.
    static tn::Preferences* Store();
};
