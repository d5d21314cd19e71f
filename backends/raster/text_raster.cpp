#include "backends/raster/text_raster.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "backends/raster/text_layout.h"

namespace tn {
namespace {

// Room around the ink for anti-aliasing, in pixels.
constexpr float kPad = 2.f;
constexpr int kMaxSide = 8192;

float blockTop(TextVAlign valign, float boxHeight, float textHeight) {
    switch (valign) {
        case TextVAlign::Top:
            return 0.f;
        case TextVAlign::Bottom:
            return boxHeight - textHeight;
        case TextVAlign::Middle:
            break;
    }
    return 0.5f * (boxHeight - textHeight);
}

}  // namespace

TextRaster rasterizeText(const std::vector<TextRun>& runs, Vec2 box, TextAlign align,
                         TextVAlign valign, float pixelsPerUnit) {
    TextRaster out;
    if (runs.empty() || !(pixelsPerUnit > 0.f)) return out;
    const float s = pixelsPerUnit;
    const float boxW = box.x * s, boxH = box.y * s;

    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    LayoutPtr layout = layoutRuns(measure, runs, s, boxW, align);
    const LayoutExtents e = extentsOf(layout.get());
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    // Lines sit in the box's width; the block of lines sits in its height by the alignment.
    const float top = blockTop(valign, boxH, e.y1 - e.y0) - e.y0;
    const float x0 = std::floor(std::min(e.x0, e.inkX0) - kPad);
    const float x1 = std::ceil(std::max(e.x1, e.inkX1) + kPad);
    const float y0 = std::floor(std::min(e.y0, e.inkY0) + top - kPad);
    const float y1 = std::ceil(std::max(e.y1, e.inkY1) + top + kPad);
    // Clamped as floats (NaN to 0): a float beyond an int's range must not be converted.
    const auto side = [](float d) {
        return d > 0.f ? static_cast<int>(std::min(d, static_cast<float>(kMaxSide))) : 0;
    };
    const int w = side(x1 - x0);
    const int h = side(y1 - y0);
    out.image = RasterImage(w, h);
    if (out.image.empty()) return out;

    cairo_t* cr = cairo_create(out.image.surface());
    showLayout(cr, layout.get(), -x0, top - y0);
    cairo_destroy(cr);
    out.image.markDirty();

    // Box pixels (y down from the box's top-left corner) to item units (centred, y up).
    out.min = {x0 / s - 0.5f * box.x, 0.5f * box.y - (y0 + static_cast<float>(h)) / s};
    out.max = {(x0 + static_cast<float>(w)) / s - 0.5f * box.x, 0.5f * box.y - y0 / s};
    return out;
}

}  // namespace tn
