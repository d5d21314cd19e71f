/*
 * Paints a render list with cairo: first the clear colour, then the items in list order, later
 * ones over earlier ones. The view takes screen pixels to device pixels and an item's transform
 * takes its centred box to the screen; their product places the item and is what the cache sizes
 * its image by. Rects are filled directly, while pictures and texts are painted from cached
 * images. The cache's frame ends after the last item, so a cached image is used only while its
 * item is painted.
 */
#include "backends/raster/rasterizer.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "backends/raster/fonts.h"

namespace tn {
namespace {

// cairo takes the matrix column by column, so m10 comes before m01.
cairo_matrix_t toCairo(const Affine& a) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.m00, a.m10, a.m01, a.m11, a.tx, a.ty);
    return m;
}

// Leaves alpha out: a half-transparent white needs no tinted copy, because paintImage() applies
// its alpha while painting.
bool isWhite(Color c) {
    return c.r >= 1.f && c.g >= 1.f && c.b >= 1.f;
}

// The clip rectangle in device pixels, its edges on whole pixels.
void clipTo(cairo_t* cr, const DrawItem& item, const Affine& view) {
    // The view may flip y, which swaps the corners, so they are sorted again after mapping.
    const Vec3 a = view.apply({item.clipMin.x, item.clipMin.y, 0.f});
    const Vec3 b = view.apply({item.clipMax.x, item.clipMax.y, 0.f});
    const double x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
    const double y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
    cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    cairo_clip(cr);
}

// The part of the item's box that its fill amount shows, in the item's units.
void fillClip(cairo_t* cr, const DrawItem& item) {
    // Keeps the left part of the box: a fill of 0.25 on a width of 100 shows x from -50 to -25.
    const float fill = std::clamp(item.fillAmount, 0.f, 1.f);
    if (fill >= 1.f) return;
    cairo_rectangle(cr, -0.5 * item.size.x, -0.5 * item.size.y, fill * item.size.x, item.size.y);
    cairo_clip(cr);
}

void paintImage(cairo_t* cr, const CachedImage& cached, Color color) {
    const RasterImage& image = cached.image;
    const double w = image.width(), h = image.height();
    // Image pixels (y down) onto the rectangle it covers in the item (y up).
    cairo_translate(cr, cached.min.x, cached.max.y);
    // An image 200 pixels wide over a rectangle of 100 units gives 0.5 units per pixel.
    cairo_scale(cr, (cached.max.x - cached.min.x) / w, -(cached.max.y - cached.min.y) / h);
    RasterImage tinted;
    const bool plain = isWhite(color);
    if (!plain) tinted = image.tinted(color);
    cairo_set_source_surface(cr, plain ? image.surface() : tinted.surface(), 0, 0);
    cairo_pattern_t* source = cairo_get_source(cr);
    // Repeats the edge pixels outwards, so that filtering does not mix the borders with
    // transparency; the clip to the image's rectangle below cuts off the repeated part.
    cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(source, CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    if (plain)
        cairo_paint_with_alpha(cr, std::clamp(color.a, 0.f, 1.f));
    else
        cairo_paint(cr);
}

}  // namespace

std::unique_ptr<Rasterizer> Rasterizer::create(std::string& error) {
    const std::string missing = missingFonts();
    if (!missing.empty()) {
        error = missing;
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    return std::unique_ptr<Rasterizer>(new Rasterizer());
}

Affine screenToImage(const RenderList& list, float scale) {
    // With a height of 600 and a scale of 2, the screen's top edge at y = 600 lands on row 0 and y
    // = 0 on 1200.
    return {scale, 0.f, 0.f, -scale, 0.f, static_cast<float>(list.height) * scale, 1.f, 0.f};
}

RasterImage Rasterizer::draw(const RenderList& list, float scale) {
    // Rounds to the nearest pixel: a width of 101 at scale 0.5 gives 51.
    const int w = static_cast<int>(std::lround(static_cast<float>(list.width) * scale));
    const int h = static_cast<int>(std::lround(static_cast<float>(list.height) * scale));
    RasterImage image(w, h);
    if (image.empty()) return image;
    cairo_t* cr = cairo_create(image.surface());
    paint(cr, list, screenToImage(list, scale));
    cairo_destroy(cr);
    image.markDirty();
    return image;
}

void Rasterizer::paint(cairo_t* cr, const RenderList& list, const Affine& view) {
    const Color c = list.clearColor;
    cairo_save(cr);
    // SOURCE overwrites what the surface held, even when the clear colour is translucent. The
    // restore brings back the caller's operator for the items.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_paint(cr);
    cairo_restore(cr);
    for (const DrawItem& item : list.items())
        paintItem(cr, item, view);
    cache_.endFrame();
}

void Rasterizer::paintItem(cairo_t* cr, const DrawItem& item, const Affine& view) {
    if (item.color.a <= 0.f) return;
    const Affine toDevice = view * item.transform;
    // A matrix without an inverse would put the cairo context into an error state, and nothing
    // after it would be drawn.
    if (std::fabs(toDevice.determinant()) < 1e-12f) return;
    const CachedImage* cached = nullptr;
    if (item.kind != DrawItem::Kind::Rect) {
        cached = cache_.imageFor(item, toDevice);
        if (!cached) return;
    }
    cairo_save(cr);
    // This clip is in device pixels, so it must be set before the item's transform; the fill clip
    // is in the item's units and comes after it. Texts ignore the fill amount.
    if (item.clipped) clipTo(cr, item, view);
    const cairo_matrix_t m = toCairo(toDevice);
    cairo_transform(cr, &m);
    if (item.kind != DrawItem::Kind::Text) fillClip(cr, item);
    if (item.kind == DrawItem::Kind::Rect) {
        const Color k = item.color;
        cairo_set_source_rgba(cr, k.r, k.g, k.b, k.a);
        cairo_rectangle(cr, -0.5 * item.size.x, -0.5 * item.size.y, item.size.x, item.size.y);
        cairo_fill(cr);
    } else {
        paintImage(cr, *cached, item.color);
    }
    cairo_restore(cr);
}

bool writeScreenshot(const RenderList& list, const std::string& path, std::string& error) {
    const std::unique_ptr<Rasterizer> raster = Rasterizer::create(error);
    if (!raster) return false;
    const RasterImage image = raster->draw(list);
    if (image.empty()) return error = "the frame is empty (no screen size)", false;
    return image.writePng(path, error);
}

}  // namespace tn
