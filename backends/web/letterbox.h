#pragma once
// Where the game's 16:9 screen sits on the page's canvas: scaled evenly to the largest size
// that fits the canvas's device pixels and centred, bars around it. The game always sees its
// own screen size; only the canvas's view of it scales, so a touch means the same on every
// phone.

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace tn {

struct Letterbox {
    // In the canvas's device pixels, origin top-left, y down.
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    // Game screen pixels (origin bottom-left, y up) to canvas device pixels.
    Affine gameToCanvas(ScreenSize game) const;
    // A canvas point in device pixels to game screen pixels; points on the bars land outside
    // the game's screen.
    Vec2 canvasToGame(Vec2 canvas, ScreenSize game) const;
};

// Whole device pixels, so the field's edges are sharp.
Letterbox fitLetterbox(int canvasWidth, int canvasHeight, ScreenSize game);

}  // namespace tn
