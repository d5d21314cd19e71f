#pragma once
// Where the game keeps its preferences on a desktop, following the XDG base directory rules.

#include <string>

namespace tn {

// $XDG_DATA_HOME/tidynest/prefs.json, else $HOME/.local/share/tidynest/prefs.json. An
// XDG_DATA_HOME that is empty or relative is ignored, as is a HOME that is. Empty when neither
// gives a usable directory: the caller then keeps preferences in memory only.
std::string defaultPreferencePath();

// The same rule on given values (null means unset), so it can be checked without touching
// the environment.
std::string preferencePathFrom(const char* xdgDataHome, const char* home);

}  // namespace tn
