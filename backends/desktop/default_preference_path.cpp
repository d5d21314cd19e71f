/*
 * Builds the preference path by string work alone: the first absolute base wins, and no directory
 * is looked up or created.
 */
#include "backends/desktop/default_preference_path.h"

#include <cstdlib>
#include <string_view>

namespace tn {

namespace {

bool isUsableBase(const char* dir) {
    return dir != nullptr && dir[0] == '/';
}

std::string joined(std::string_view base, std::string_view rest) {
    // Stops at one character, so a base of "/" survives and "//" also becomes "/"; no doubled
    // slash reaches the result.
    while (base.size() > 1 && base.back() == '/')
        base.remove_suffix(1);
    std::string path(base);
    if (path != "/") path += '/';
    path += rest;
    return path;
}

}  // namespace

std::string preferencePathFrom(const char* xdgDataHome, const char* home) {
    if (isUsableBase(xdgDataHome)) return joined(xdgDataHome, "tidynest/prefs.json");
    if (isUsableBase(home)) return joined(home, ".local/share/tidynest/prefs.json");
    return {};
}

std::string defaultPreferencePath() {
    return preferencePathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace tn
