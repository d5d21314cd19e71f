/*
 * Fits the game's screen into an output of any shape and converts points between the two, flipping
 * y on the way. Both conversions scale by the field's rounded size, so they undo each other.
 */
#include "backends/sdl/play_field.h"

#include <algorithm>
#include <cmath>

namespace tn {

PlayField fitPlayField(int outputWidth, int outputHeight, ScreenSize game) {
    PlayField f;
    if (outputWidth <= 0 || outputHeight <= 0 || game.width <= 0 || game.height <= 0) return f;
    const double scale = std::min(static_cast<double>(outputWidth) / game.width,
                                  static_cast<double>(outputHeight) / game.height);
    // A 1280 × 720 game in a 1000 × 1000 output has scale 0.78125: width 1000, height 562.5
    // rounded to 563, and y = 437 / 2 = 218, with the odd pixel left below.
    f.width = std::max(1, static_cast<int>(std::lround(game.width * scale)));
    f.height = std::max(1, static_cast<int>(std::lround(game.height * scale)));
    f.width = std::min(f.width, outputWidth);
    f.height = std::min(f.height, outputHeight);
    f.x = (outputWidth - f.width) / 2;
    f.y = (outputHeight - f.height) / 2;
    return f;
}

Affine PlayField::gameToOutput(ScreenSize game) const {
    const float sx = static_cast<float>(width) / static_cast<float>(game.width);
    const float sy = static_cast<float>(height) / static_cast<float>(game.height);
    return {sx, 0.f, 0.f, -sy, static_cast<float>(x), static_cast<float>(y + height), 1.f, 0.f};
}

Vec2 PlayField::outputToGame(Vec2 output, ScreenSize game) const {
    // An empty field, as fitPlayField() returns for sizes not above 0, would divide by zero.
    if (width <= 0 || height <= 0) return {};
    const float gx = (output.x - static_cast<float>(x)) * static_cast<float>(game.width) /
                     static_cast<float>(width);
    const float gy = (static_cast<float>(y + height) - output.y) * static_cast<float>(game.height) /
                     static_cast<float>(height);
    return {gx, gy};
}

}  // namespace tn
