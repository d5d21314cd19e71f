#pragma once
// The game in the desktop window: played, recorded or replayed.

#include "apps/tidynest/options.h"

// 0 when the game ran (and a replay passed); 1 when the window cannot open or a replay
// failed; 2 for an unreadable script.
int runWindow(const AppOptions& opt);
