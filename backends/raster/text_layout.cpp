/*
 * Builds Pango layouts from text runs, measures them and draws them. layoutRuns() joins the runs
 * into one string and gives each run's attributes its byte range, so size, weight and colour can
 * change inside a line. A layout can be measured with extentsOf() and then drawn by showLayout()
 * on another context, which refits it first. Lengths go in as pixels and become Pango units, 1024
 * to the pixel.
 */
#include "backends/raster/text_layout.h"

#include <algorithm>

#include <pango/pangocairo.h>

#include "backends/raster/fonts.h"
#include "engine/render/raster_sizes.h"

namespace tn {
namespace {

constexpr float kLineHeight = 1.2f;
// Pango measures in 1/1024 pixels with 32-bit integers: a line of kMaxTextBytes letters at
// kMaxFontPixels stays well inside them, and so does a wrap width of kMaxTextBoxPixels.

// The longest start of `text` of at most `bytes` bytes that ends between two UTF-8 characters.
size_t utf8Prefix(const std::string& text, size_t bytes) {
    // Steps back while the byte after the cut is a continuation byte (10xxxxxx). A cut after the
    // second byte of a three-byte character goes back two, leaving the character out whole.
    if (text.size() <= bytes) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return bytes;
}

// Rounds to the nearest step: 0.5 gives 32768, and 1 gives 65535.5, which is cut to 65535.
guint16 channel16(float v) {
    return static_cast<guint16>(std::clamp(v, 0.f, 1.f) * 65535.f + 0.5f);
}

void addRunAttributes(PangoAttrList* attrs, const TextRun& run, float pixelsPerUnit, guint start,
                      guint end) {
    // NaN and sizes beyond what can be drawn come to the nearest size that can.
    const float px = std::clamp(run.size * pixelsPerUnit, 0.01f, kMaxFontPixels);
    PangoFontDescription* font = pango_font_description_from_string(kFontFamilies);
    pango_font_description_set_weight(font, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, run.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so the font map's resolution doesn't scale it.
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
    PangoAttribute* list[] = {
        pango_attr_font_desc_new(font),
        pango_attr_foreground_new(channel16(run.color.r), channel16(run.color.g),
                                  channel16(run.color.b)),
        pango_attr_foreground_alpha_new(channel16(run.color.a)),
        pango_attr_line_height_new_absolute(static_cast<int>(kLineHeight * px * PANGO_SCALE)),
    };
    pango_font_description_free(font);
    // The range is set before the insert, because the list orders attributes by their start. The
    // list then owns them, so they are not freed here.
    for (PangoAttribute* a : list) {
        a->start_index = start;
        a->end_index = end;
        pango_attr_list_insert(attrs, a);
    }
}

PangoAlignment pangoAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return PANGO_ALIGN_LEFT;
        case TextAlign::Right:
            return PANGO_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return PANGO_ALIGN_CENTER;
}

}  // namespace

void LayoutDeleter::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

LayoutPtr layoutRuns(cairo_t* cr, const std::vector<TextRun>& runs, float pixelsPerUnit,
                     float wrapWidth, TextAlign align) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoContext* context = pango_layout_get_context(layout.get());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The context was changed directly, so the layout has to be told to drop what it worked out
    // from the old options.
    pango_layout_context_changed(layout.get());

    std::string text;
    PangoAttrList* attrs = pango_attr_list_new();
    for (const TextRun& run : runs) {
        const auto start = static_cast<guint>(text.size());
        // kMaxTextBytes bounds the joined text, not each run. The text never grows past it, so the
        // subtraction can't wrap; runs after the limit get an empty range.
        text.append(run.text, 0, utf8Prefix(run.text, kMaxTextBytes - text.size()));
        addRunAttributes(attrs, run, pixelsPerUnit, start, static_cast<guint>(text.size()));
    }
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout.get(), attrs);
    // The layout holds its own reference by now.
    pango_attr_list_unref(attrs);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    // Limited before the conversion so that the units fit an int: 300 pixels become 307200. A
    // width of -1 turns wrapping off.
    pango_layout_set_width(
        layout.get(), wrapWidth > 0.f
                          ? static_cast<int>(std::min(wrapWidth, kMaxTextBoxPixels) * PANGO_SCALE)
                          : -1);
    pango_layout_set_alignment(layout.get(), pangoAlign(align));
    return layout;
}

LayoutExtents extentsOf(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const auto px = [](int v) { return static_cast<float>(v) / PANGO_SCALE; };
    // Added as floats: an integer sum could overflow for the largest layouts.
    return {px(logical.x),
            px(logical.y),
            px(logical.x) + px(logical.width),
            px(logical.y) + px(logical.height),
            px(ink.x),
            px(ink.y),
            px(ink.x) + px(ink.width),
            px(ink.y) + px(ink.height)};
}

void showLayout(cairo_t* cr, PangoLayout* layout, float x, float y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Comes after the translate and before drawing, since the layout may have been made for a
    // context with another surface and transformation.
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

}  // namespace tn
