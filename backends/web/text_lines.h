#pragma once
// The render list's text rule laid out with any font measurer: where each piece of a text
// item's runs goes in its box. The browser measures with its canvas fonts and draws the pieces;
// the rule itself (engine/render/render_list.h) lives here once:
//   - lines break at '\n' and wrap at spaces so that no line is wider than the box; a word
//     wider than the box on its own is broken between letters (never inside an emoji or a
//     letter with its accents); the spaces where a line wraps take no room;
//   - a line is 1.2 × the largest run size on it high, its glyphs on one baseline centred in
//     that height for the largest run's font (as CSS line-height does);
//   - each line is aligned in the box's width, the block of lines in its height; a block taller
//     than the box overflows it away from the alignment edge.
// Everything is in pixels, origin at the box's top-left corner, y down.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_list.h"

namespace tn {

struct TextStyle {
    float px = 24.f;  // em size in pixels
    bool bold = false;
    bool italic = false;
};

// A text's pen advance and its ink around the pen's start on the baseline (left and up are
// negative), in pixels.
struct TextExtent {
    float advance = 0.f;
    float inkLeft = 0.f, inkRight = 0.f, inkTop = 0.f, inkBottom = 0.f;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextExtent measure(const TextStyle& style, std::string_view text) = 0;
    // The font's ascent and descent at the style's size, both positive.
    virtual void fontHeight(const TextStyle& style, float& ascent, float& descent) = 0;
};

// One piece of one run on one line, its pen starting at (x, baseline).
struct PlacedText {
    size_t run = 0;
    std::string text;
    float x = 0.f;
    float baseline = 0.f;
};

struct TextBlock {
    std::vector<PlacedText> pieces;
    // The lines' boxes together, and everything the glyphs' ink covers besides.
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool empty() const { return pieces.empty(); }
};

// Lays the runs out in a box of `width` × `height` pixels, their sizes times `pixelsPerUnit`.
// A width that is not above 0 never wraps.
TextBlock layOutText(const std::vector<TextRun>& runs, float width, float height, TextAlign align,
                     TextVAlign valign, float pixelsPerUnit, TextMeasurer& measurer);

// The byte length of the user-perceived letter that starts at `at`: a code point with its
// accents, variation selectors and skin tones, joined emoji sequences and flag pairs.
size_t letterLength(std::string_view text, size_t at);

}  // namespace tn
