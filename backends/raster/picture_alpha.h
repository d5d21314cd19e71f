#pragma once
// How much of a picture is ink: its alpha per pixel, drawn as the player sees it.

#include <cstdint>
#include <vector>

#include "engine/render/picture.h"

namespace tn {

// One alpha value (0 to 255) per pixel, rows from the top, the picture's box stretched over
// width × height.
std::vector<uint8_t> rasterizePictureAlpha(const Picture& picture, int width, int height);

}  // namespace tn
