#pragma once
// Where the game's 16:9 screen sits on a backend's drawing surface (the page's canvas, the
// window): scaled evenly to the largest size that fits the surface's device pixels and centred,
// bars around it. The game always sees its own screen size (1280×720); only the surface's view
// of it scales, so a touch, a recording or a screenshot means the same at every size.

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace tn {

struct Letterbox {
    // In the surface's device pixels (high-DPI pixels, not points), origin top-left, y down.
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    // Game screen pixels (origin bottom-left, y up) to device pixels.
    Affine gameToDevice(ScreenSize game) const;
    // A point in device pixels to game screen pixels; points on the bars land outside the
    // game's screen.
    Vec2 deviceToGame(Vec2 device, ScreenSize game) const;
};

// Whole device pixels, so the field's edges are sharp.
Letterbox fitLetterbox(int deviceWidth, int deviceHeight, ScreenSize game);

}  // namespace tn
