#pragma once
// Rasterises a text item by the render list's text rule, at a number of pixels per item unit.
// The image covers what the text draws, which may reach past the item's box (overflow).

#include <vector>

#include "backends/raster/raster_image.h"
#include "engine/render/render_list.h"

namespace tn {

struct TextRaster {
    RasterImage image;
    // The rectangle the image covers, in the item's units (centred box, y up).
    Vec2 min, max;
};

TextRaster rasterizeText(const std::vector<TextRun>& runs, Vec2 box, TextAlign align,
                         TextVAlign valign, float pixelsPerUnit);

}  // namespace tn
