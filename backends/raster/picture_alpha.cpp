/*
 * Draws the picture into an image and keeps only the alpha of each pixel, row by row; a width or
 * height of 0 or less gives an empty vector.
 */
#include "backends/raster/picture_alpha.h"

#include "backends/raster/picture_raster.h"

namespace tn {

std::vector<uint8_t> rasterizePictureAlpha(const Picture& picture, int width, int height) {
    const RasterImage image = rasterizePicture(picture, width, height);
    std::vector<uint8_t> alpha;
    alpha.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            alpha.push_back(image.at(x, y).a);
    return alpha;
}

}  // namespace tn
