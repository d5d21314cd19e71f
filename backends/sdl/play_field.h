#pragma once
// Where the game's 16:9 screen sits in a window of any shape: scaled evenly to the largest size
// that fits the window's pixels and centred, black bars around it (letterboxing). The game
// itself always sees its reference screen, 1280×720; only the window's view of it scales, so
// pointer positions, recordings and screenshots mean the same at every window size.

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace tn {

struct PlayField {
    // In the window's drawing pixels (high-DPI pixels, not points), origin top-left, y down.
    int x = 0, y = 0, width = 0, height = 0;

    // Game screen pixels (origin bottom-left, y up) to drawing pixels.
    Affine gameToOutput(ScreenSize game) const;
    // A point of the window in drawing pixels (y down) to game screen pixels (y up); points on
    // the bars land outside the game's screen.
    Vec2 outputToGame(Vec2 output, ScreenSize game) const;
};

PlayField fitPlayField(int outputWidth, int outputHeight, ScreenSize game);

}  // namespace tn
