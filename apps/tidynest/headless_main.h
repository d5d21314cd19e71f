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
// The same at `scale` device pixels per screen pixel (0.5: half size).
bool scaledScreenshot(const tn::RenderList& frame, const std::string& path, float scale,
                      std::string& error);

int runHeadless(const AppOptions& opt);
