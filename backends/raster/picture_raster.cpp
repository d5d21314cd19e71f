#include "backends/raster/picture_raster.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "backends/raster/text_layout.h"

namespace tn {
namespace {

constexpr double kTau = 6.283185307179586;
// Glyphs are laid out at this size and then scaled to their box.
constexpr float kGlyphLayoutSize = 100.f;

void roundedRectPath(cairo_t* cr, double w, double h, double r) {
    r = std::clamp(r, 0.0, 0.5 * std::min(w, h));
    const double x0 = -0.5 * w, y0 = -0.5 * h, x1 = 0.5 * w, y1 = 0.5 * h;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -0.25 * kTau, 0.0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0.0, 0.25 * kTau);
    cairo_arc(cr, x0 + r, y1 - r, r, 0.25 * kTau, 0.5 * kTau);
    cairo_arc(cr, x0 + r, y0 + r, r, 0.5 * kTau, 0.75 * kTau);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

bool isWhite(Color c) {
    return c.r >= 1.f && c.g >= 1.f && c.b >= 1.f && c.a >= 1.f;
}

// The glyph's text in white (colour emoji in their colours), its line box fitted to `box` and
// centred on the origin of the current user space (y up).
void glyphInWhite(cairo_t* cr, const std::string& text, Vec2 box) {
    TextRun run;
    run.text = text;
    run.size = kGlyphLayoutSize;
    // Measured without the picture's scale, so that the font is never made at the layout size
    // times the picture's pixels (FreeType refuses such sizes, and cairo shares its faces).
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    LayoutPtr layout = layoutRuns(measure, {run}, 1.f, 0.f, TextAlign::Left);
    const LayoutExtents e = extentsOf(layout.get());
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    const float w = e.x1 - e.x0, h = e.y1 - e.y0;
    if (w <= 0.f || h <= 0.f) return;
    const float k = std::min(box.x / w, box.y / h);
    cairo_save(cr);
    cairo_scale(cr, k, -k);  // text is laid out y down
    showLayout(cr, layout.get(), -e.x0 - 0.5f * w, -e.y0 - 0.5f * h);
    cairo_restore(cr);
}

void drawGlyph(cairo_t* cr, const Shape& s) {
    if (s.size.x <= 0.f || s.size.y <= 0.f) return;
    if (isWhite(s.color)) {
        glyphInWhite(cr, s.text, s.size);
        return;
    }
    // Drawn white into a group, then multiplied by the colour: letters take the colour and
    // colour emoji are tinted by it.
    cairo_push_group(cr);
    glyphInWhite(cr, s.text, s.size);
    cairo_pattern_t* group = cairo_pop_group(cr);
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_flush(surface);
        multiplyPixels(cairo_image_surface_get_data(surface),
                       cairo_image_surface_get_width(surface),
                       cairo_image_surface_get_height(surface),
                       cairo_image_surface_get_stride(surface), s.color);
        cairo_surface_mark_dirty(surface);
    }
    cairo_set_source(cr, group);
    cairo_paint(cr);
    cairo_pattern_destroy(group);
}

void drawShape(cairo_t* cr, const Shape& s) {
    cairo_save(cr);
    cairo_translate(cr, s.center.x, s.center.y);
    cairo_rotate(cr, s.rotation * kDegToRad);
    setColor(cr, s.color);
    switch (s.kind) {
        case Shape::Kind::Rect:
            cairo_rectangle(cr, -0.5 * s.size.x, -0.5 * s.size.y, s.size.x, s.size.y);
            cairo_fill(cr);
            break;
        case Shape::Kind::RoundedRect:
            roundedRectPath(cr, s.size.x, s.size.y, s.radius);
            cairo_fill(cr);
            break;
        case Shape::Kind::Ellipse:
            if (s.size.x > 0.f && s.size.y > 0.f) {
                cairo_save(cr);
                cairo_scale(cr, 0.5 * s.size.x, 0.5 * s.size.y);
                cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, kTau);
                cairo_restore(cr);
                cairo_fill(cr);
            }
            break;
        case Shape::Kind::Polygon:
            for (const Vec2& p : s.points)
                cairo_line_to(cr, p.x, p.y);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            break;
        case Shape::Kind::Line:
            for (const Vec2& p : s.points)
                cairo_line_to(cr, p.x, p.y);
            cairo_set_line_width(cr, s.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        case Shape::Kind::Glyph:
            drawGlyph(cr, s);
            break;
    }
    cairo_restore(cr);
}

}  // namespace

RasterImage rasterizePicture(const Picture& picture, int width, int height) {
    RasterImage image(width, height);
    if (image.empty() || picture.size.x <= 0.f || picture.size.y <= 0.f) return image;
    cairo_t* cr = cairo_create(image.surface());
    cairo_translate(cr, 0.5 * width, 0.5 * height);
    cairo_scale(cr, width / picture.size.x, -height / picture.size.y);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    for (const Shape& s : picture.shapes)
        drawShape(cr, s);
    cairo_destroy(cr);
    image.markDirty();
    return image;
}

}  // namespace tn
