/*
 * Measures how far two images are apart by reading their pixels through at(), and paints a map of
 * the places where they differ. Both functions judge a pixel by its worst channel, so for images
 * of one size the same tolerance picks out the same pixels in each.
 */
#include "backends/raster/image_compare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tn {
namespace {

int channelDifference(RasterImage::Rgba p, RasterImage::Rgba q) {
    return std::max(
        {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
}

}  // namespace

ImageDifference compareImages(const RasterImage& a, const RasterImage& b, int tolerance) {
    ImageDifference d;
    d.sameSize = !a.empty() && a.width() == b.width() && a.height() == b.height();
    // With `pixels` left at 0, differingShare() gives 1, so unequal sizes or an empty `a` count as
    // wholly different.
    if (!d.sameSize) return d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int diff = channelDifference(a.at(x, y), b.at(x, y));
            ++d.pixels;
            if (diff > tolerance) ++d.differing;
            d.largest = std::max(d.largest, diff);
        }
    return d;
}

RasterImage differenceImage(const RasterImage& a, const RasterImage& b, int tolerance) {
    RasterImage out(a.width(), a.height());
    if (out.empty()) return out;
    for (int y = 0; y < a.height(); ++y) {
        uint8_t* row = out.pixels() + static_cast<size_t>(y) * static_cast<size_t>(out.stride());
        for (int x = 0; x < a.width(); ++x) {
            const RasterImage::Rgba p = a.at(x, y);
            const bool differs = channelDifference(p, b.at(x, y)) > tolerance;
            // Squeezes the average of the channels into 192 to 255: black gives 192, white 192 +
            // 63 = 255.
            const uint32_t grey = 192u + (static_cast<uint32_t>(p.r + p.g + p.b) / 3u) / 4u;
            const uint32_t pixel = differs ? 0xffff0000u : (0xff000000u | grey * 0x010101u);
            std::memcpy(row + 4 * x, &pixel, 4);
        }
    }
    out.markDirty();
    return out;
}

}  // namespace tn
