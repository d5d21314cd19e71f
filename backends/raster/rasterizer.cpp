/*
 * Turns a render list into a cairo image, either whole into a new one or by repainting just the
 * changed parts of a frame the caller keeps. Both ways pass the items through place(), which drops
 * what can't show and fetches cached images, and then through paintItem(). redraw() places the
 * whole list first so that damage_ can choose the regions. The list and the cached images must
 * stay put between placing and painting, so the cache's frame ends last.
 */
#include "backends/raster/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>

#include "backends/raster/fonts.h"

namespace tn {
namespace {

// Cairo takes the matrix column by column, so m10 goes before m01; swapped, rotations would turn
// the other way.
cairo_matrix_t toCairo(const Affine& a) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.m00, a.m10, a.m01, a.m11, a.tx, a.ty);
    return m;
}

bool isWhite(Color c) {
    return c.r >= 1.f && c.g >= 1.f && c.b >= 1.f;
}

// The clip rectangle in device pixels, its edges on whole pixels.
PixelRect clipPixels(const DrawItem& item, const Affine& view) {
    // The view may flip y, so the corners are sorted after mapping. In an image 200 pixels high at
    // scale 2, clip heights 10 and 40 map to 180 and 120 and come out as y0 = 120, y1 = 180.
    const Vec3 a = view.apply({item.clipMin.x, item.clipMin.y, 0.f});
    const Vec3 b = view.apply({item.clipMax.x, item.clipMax.y, 0.f});
    const auto whole = [](float v) { return static_cast<int>(std::lround(v)); };
    const PixelRect r{whole(std::min(a.x, b.x)), whole(std::min(a.y, b.y)),
                      whole(std::max(a.x, b.x)), whole(std::max(a.y, b.y))};
    return r;
}

// Needs the context still in device pixels, so it runs before the item's transform. A rectangle
// turned inside out gets size 0, which clips everything away.
void clipTo(cairo_t* cr, const PixelRect& r) {
    cairo_rectangle(cr, r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0));
    cairo_clip(cr);
}

// The source operator replaces pixels, alpha included, instead of blending over them. The current
// clip still limits it, which redraw() uses to clear regions.
void paintClear(cairo_t* cr, Color c) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The part of the item's box that its fill amount shows, in the item's units.
void fillClip(cairo_t* cr, const DrawItem& item) {
    // The item is cut from its right side, not squeezed: a width of 200 at a fill of 0.25 keeps x
    // from -100 to -50.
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
    cairo_scale(cr, (cached.max.x - cached.min.x) / w, -(cached.max.y - cached.min.y) / h);
    RasterImage tinted;
    const bool plain = isWhite(color);
    // The tint goes into a separate image, leaving the cached one as it is. tinted() gets the
    // alpha too, so only the plain branch applies it while painting.
    if (!plain) tinted = image.tinted(color);
    cairo_set_source_surface(cr, plain ? image.surface() : tinted.surface(), 0, 0);
    cairo_pattern_t* source = cairo_get_source(cr);
    // Padding repeats the border pixels, so filtering doesn't fade the edges into transparency. It
    // also extends the image without end, so the clip to w by h below has to stay.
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

// With a height of 600 and a scale of 0.5, screen y = 600 lands on image y = 0 and y = 0 on 300.
Affine screenToImage(const RenderList& list, float scale) {
    return {scale, 0.f, 0.f, -scale, 0.f, static_cast<float>(list.height) * scale, 1.f, 0.f};
}

RasterImage Rasterizer::draw(const RenderList& list, float scale) {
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
    paintClear(cr, list.clearColor);
    Placed placed;
    for (const DrawItem& item : list.items())
        if (place(item, view, placed)) paintItem(cr, placed, view);
    cache_.endFrame();
}

// The frame must still hold what the last call left in it, since pixels outside the damaged
// regions are not written. The list must not change before the call returns, as placed_ points at
// its items.
const Damage& Rasterizer::redraw(RasterImage& frame, const RenderList& list, float scale) {
    const int w = static_cast<int>(std::lround(static_cast<float>(list.width) * scale));
    const int h = static_cast<int>(std::lround(static_cast<float>(list.height) * scale));
    if (frame.empty() || frame.width() != w || frame.height() != h) {
        frame = RasterImage(w, h);
        damage_.redrawAll();
    }
    // An image dropped since the last frame may come back rasterised anew.
    if (cache_.dropped() != droppedSeen_) damage_.redrawAll();
    const Affine view = screenToImage(list, scale);
    damage_.beginFrame(w, h, {0, 0, w, h}, list.clearColor);
    placed_.clear();
    Placed placed;
    for (const DrawItem& item : list.items()) {
        if (!place(item, view, placed)) continue;
        const PixelRect clip = item.clipped ? clipPixels(item, view) : PixelRect{};
        Vec2 min = item.size * -0.5f, max = item.size * 0.5f;
        if (placed.cached) {
            min = placed.cached->min;
            max = placed.cached->max;
        }
        if (item.kind != DrawItem::Kind::Text && item.fillAmount < 1.f)
            max.x = std::min(
                max.x, -0.5f * item.size.x + std::clamp(item.fillAmount, 0.f, 1.f) * item.size.x);
        placed.bounds =
            damage_.add(item, placed.toDevice, min, max, item.clipped ? &clip : nullptr);
        placed_.push_back(placed);
    }
    const Damage& damage = damage_.finish();
    if (damage.full) {
        cairo_t* cr = cairo_create(frame.surface());
        paintClear(cr, list.clearColor);
        for (const Placed& p : placed_)
            paintItem(cr, p, view);
        cairo_destroy(cr);
        frame.markDirty();
    } else if (!damage.nothing()) {
        // cairo's result for a pixel can change by one step when a clip's edge falls near it,
        // so the changed items are drawn unclipped on a scratch frame and only the regions are
        // copied over: every pixel in them is then the one a whole frame has.
        if (scratch_.width() != w || scratch_.height() != h) scratch_ = RasterImage(w, h);
        cairo_t* cr = cairo_create(scratch_.surface());
        for (const PixelRect& r : damage.regions)
            cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        cairo_clip(cr);
        paintClear(cr, list.clearColor);
        cairo_reset_clip(cr);
        for (const Placed& p : placed_)
            if (damage.meets(p.bounds)) paintItem(cr, p, view);
        cairo_destroy(cr);
        scratch_.flush();
        frame.flush();
        // Four bytes a pixel: x from 10 to 30 copies 80 bytes starting at byte 40 of the row.
        // Regions have to lie inside the frame, as nothing is cut here.
        for (const PixelRect& r : damage.regions)
            for (int y = r.y0; y < r.y1; ++y)
                std::memcpy(
                    frame.pixels() + static_cast<size_t>(y) * frame.stride() + 4 * r.x0,
                    scratch_.pixels() + static_cast<size_t>(y) * scratch_.stride() + 4 * r.x0,
                    static_cast<size_t>(r.x1 - r.x0) * 4);
        frame.markDirty();
    }
    cache_.endFrame();
    // Read after endFrame(), so the check at the start of the next redraw() sees drops made in
    // between, for example by a draw() on the same rasteriser.
    droppedSeen_ = cache_.dropped();
    return damage;
}

bool Rasterizer::place(const DrawItem& item, const Affine& view, Placed& out) {
    if (item.color.a <= 0.f) return false;
    out.item = &item;
    out.toDevice = view * item.transform;
    // Cairo can't use a matrix without an inverse: it would put the context into an error state
    // and lose the later items too.
    if (std::fabs(out.toDevice.determinant()) < 1e-12f) return false;
    // Callers reuse one Placed, so a rect must clear the image left by the item before it.
    out.cached = nullptr;
    if (item.kind != DrawItem::Kind::Rect) {
        out.cached = cache_.imageFor(item, out.toDevice);
        if (!out.cached) return false;
    }
    return true;
}

// The clip is set in device pixels, then the transform switches to the item's units for the fill
// cut and the drawing. Save and restore keep both from reaching the next item.
void Rasterizer::paintItem(cairo_t* cr, const Placed& placed, const Affine& view) {
    const DrawItem& item = *placed.item;
    cairo_save(cr);
    if (item.clipped) clipTo(cr, clipPixels(item, view));
    const cairo_matrix_t m = toCairo(placed.toDevice);
    cairo_transform(cr, &m);
    if (item.kind != DrawItem::Kind::Text) fillClip(cr, item);
    if (item.kind == DrawItem::Kind::Rect) {
        const Color k = item.color;
        cairo_set_source_rgba(cr, k.r, k.g, k.b, k.a);
        cairo_rectangle(cr, -0.5 * item.size.x, -0.5 * item.size.y, item.size.x, item.size.y);
        cairo_fill(cr);
    } else {
        paintImage(cr, *placed.cached, item.color);
    }
    cairo_restore(cr);
}

bool writeScreenshot(const RenderList& list, const std::string& path, std::string& error) {
    return writeScaledScreenshot(list, path, 1.f, error);
}

bool writeScaledScreenshot(const RenderList& list, const std::string& path, float scale,
                           std::string& error) {
    const std::unique_ptr<Rasterizer> raster = Rasterizer::create(error);
    if (!raster) return false;
    const RasterImage image = raster->draw(list, scale);
    if (image.empty()) return error = "the frame is empty (no screen size)", false;
    return image.writePng(path, error);
}

}  // namespace tn
