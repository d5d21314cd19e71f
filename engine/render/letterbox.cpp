/*
 * Fits the game's screen into a drawing surface and converts points between the two. Both
 * conversions use the box that fitLetterbox fills in; it stays at zero size when the surface or
 * the game has no area.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace tn {

Letterbox fitLetterbox(int deviceWidth, int deviceHeight, ScreenSize game) {
    Letterbox box;
    if (deviceWidth <= 0 || deviceHeight <= 0 || game.width <= 0 || game.height <= 0) return box;
    const double scale = std::min(static_cast<double>(deviceWidth) / game.width,
                                  static_cast<double>(deviceHeight) / game.height);
    // A 1000 by 1000 surface and a 1280 by 720 game give scale 0.78125, width 1000, height 562.5
    // rounded to 563, and y = floor(218.5) = 218. The lower bound keeps one pixel on very thin
    // surfaces.
    const double w = std::clamp(std::round(game.width * scale), 1.0, double(deviceWidth));
    const double h = std::clamp(std::round(game.height * scale), 1.0, double(deviceHeight));
    box.width = static_cast<float>(w);
    box.height = static_cast<float>(h);
    box.x = static_cast<float>(std::floor((deviceWidth - w) / 2));
    box.y = static_cast<float>(std::floor((deviceHeight - h) / 2));
    return box;
}

Affine Letterbox::gameToDevice(ScreenSize game) const {
    const float sx = width / static_cast<float>(game.width);
    const float sy = height / static_cast<float>(game.height);
    // The negative scale flips the y axis: game y 0 lands on y + height, the box's bottom edge.
    return {sx, 0.f, 0.f, -sy, x, y + height, 1.f, 0.f};
}

Vec2 Letterbox::deviceToGame(Vec2 device, ScreenSize game) const {
    // An empty box maps every point to the zero vector instead of dividing by zero.
    if (width <= 0.f || height <= 0.f) return {};
    return {(device.x - x) * static_cast<float>(game.width) / width,
            (y + height - device.y) * static_cast<float>(game.height) / height};
}

}  // namespace tn
