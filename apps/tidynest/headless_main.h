#pragma once
// The game on the headless backend: a timed run, a script or a replay, and screenshots drawn
// by the rasteriser.

#include <string>

#include "apps/tidynest/options.h"

namespace tn {
class RenderList;
}

// Draws a frame to a PNG file, where this build has the rasteriser; false with a message else.
bool screenshot(const tn::RenderList& frame, const std::string& path, std::string& error);

int runHeadless(const AppOptions& opt);
