#pragma once
// Pango layouts of the game's texts and glyphs, in the render list's text rule: the text font
// with the emoji font behind it, lines 1.2 × their largest size high, word wrap that breaks an
// overlong word between letters. Font hinting is off so a layout scales linearly: a text laid
// out at twice the size is twice as wide.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_list.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace tn {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const;
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A layout for drawing on `cr` (its transformation applies), of the runs with their sizes times
// `pixelsPerUnit`, wrapped at `wrapWidth` (in the same pixels; none when not above 0) and
// aligned in it.
LayoutPtr layoutRuns(cairo_t* cr, const std::vector<TextRun>& runs, float pixelsPerUnit,
                     float wrapWidth, TextAlign align);

// Logical and ink rectangles of a layout, in its pixels (y down from its top-left corner).
struct LayoutExtents {
    float x0, y0, x1, y1;  // logical
    float inkX0, inkY0, inkX1, inkY1;
};
LayoutExtents extentsOf(PangoLayout* layout);

// Draws the layout with its top-left corner at (x, y) of the current user space (y down).
void showLayout(cairo_t* cr, PangoLayout* layout, float x, float y);

}  // namespace tn
