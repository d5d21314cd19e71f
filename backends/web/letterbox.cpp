/*
 * Fits the game's screen into a canvas, centred and in whole pixels, and converts between the two
 * with y turned over. An empty canvas or game gives an empty box.
 */
#include "backends/web/letterbox.h"

#include <algorithm>
#include <cmath>

namespace tn {

Letterbox fitLetterbox(int canvasWidth, int canvasHeight, ScreenSize game) {
    Letterbox box;
    if (canvasWidth <= 0 || canvasHeight <= 0 || game.width <= 0 || game.height <= 0) return box;
    const double scale = std::min(static_cast<double>(canvasWidth) / game.width,
                                  static_cast<double>(canvasHeight) / game.height);
    // A 1280×720 game on a 1000×1000 canvas scales by 0.78125: 720 becomes 562.5, rounded to 563,
    // and y is floor(437 / 2) = 218. The clamp keeps a very thin field at one pixel at least.
    const double w = std::clamp(std::round(game.width * scale), 1.0, double(canvasWidth));
    const double h = std::clamp(std::round(game.height * scale), 1.0, double(canvasHeight));
    box.width = static_cast<float>(w);
    box.height = static_cast<float>(h);
    box.x = static_cast<float>(std::floor((canvasWidth - w) / 2));
    box.y = static_cast<float>(std::floor((canvasHeight - h) / 2));
    return box;
}

Affine Letterbox::gameToCanvas(ScreenSize game) const {
    const float sx = width / static_cast<float>(game.width);
    const float sy = height / static_cast<float>(game.height);
    return {sx, 0.f, 0.f, -sy, x, y + height, 1.f, 0.f};
}

Vec2 Letterbox::canvasToGame(Vec2 canvas, ScreenSize game) const {
    // An empty box has no scale to divide by.
    if (width <= 0.f || height <= 0.f) return {};
    return {(canvas.x - x) * static_cast<float>(game.width) / width,
            (y + height - canvas.y) * static_cast<float>(game.height) / height};
}

}  // namespace tn
