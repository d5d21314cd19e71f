#pragma once
// The game on the headless backend: a timed run, a script or a replay, and screenshots drawn
// by the rasteriser.

#include "apps/tidynest/options.h"

int runHeadless(const AppOptions& opt);
