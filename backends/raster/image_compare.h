#pragma once
// Compares two images the way golden-image tests need: anti-aliasing and font rasterisers may
// move edges by a little, so a pixel counts as different only beyond a tolerance.

#include "backends/raster/raster_image.h"

namespace tn {

struct ImageDifference {
    bool sameSize = false;
    long pixels = 0;     // pixels compared
    long differing = 0;  // pixels where a channel differs by more than the tolerance
    int largest = 0;     // the largest difference of a channel, 0 to 255

    double differingShare() const {
        return pixels > 0 ? static_cast<double>(differing) / static_cast<double>(pixels) : 1.0;
    }
};

// Channels compared as straight 8-bit red, green, blue and alpha.
ImageDifference compareImages(const RasterImage& a, const RasterImage& b, int tolerance);

// An image of where the two differ (red) over a pale copy of `a`, for a failing test to leave.
RasterImage differenceImage(const RasterImage& a, const RasterImage& b, int tolerance);

}  // namespace tn
