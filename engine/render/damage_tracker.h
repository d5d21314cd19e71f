#pragma once
// What a drawer must draw again: the parts of the surface whose draw items changed since the
// frame it drew last. A drawer that keeps its surface between frames hands the tracker every
// item it draws, in list order, with the rectangle the item covers; the tracker compares them
// with the frame before and answers with a few rectangles of whole device pixels (or the
// whole surface, or nothing at all). Clearing those rectangles and drawing in them, in order,
// every item that meets them gives the same pixels as drawing the whole frame anew.
//
// An item is the same item from frame to frame by the object it was drawn for and its place
// among that object's items; it is unchanged when everything that decides its pixels is equal
// (kind, transform, box, colour, picture, fill, text runs, alignment, clip) and it stays in
// the same order with the other unchanged items. For every other item the rectangle it covers
// now and the one it covered before are redrawn; so are those of items that came or went.
//
// The whole surface is redrawn on the first frame, when the surface's size, the game's field
// on it or the clear colour changed, when the drawer says it cannot trust what it drew
// (redrawAll: its images were dropped, the surface was lost), and when the changed parts
// cover most of the field anyway.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace tn {

// A rectangle of whole device pixels, y down: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * int64_t{y1 - y0}; }
    // True when the two share at least one pixel.
    bool meets(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect unite(const PixelRect& a, const PixelRect& b);
PixelRect intersect(const PixelRect& a, const PixelRect& b);
// The device pixels a rectangle of `min`–`max` in an item's units touches through `toDevice`:
// its corners' bounding box, widened by `margin` pixels for anti-aliasing and filtering and
// rounded outward to whole pixels.
PixelRect devicePixelsOf(const Affine& toDevice, Vec2 min, Vec2 max, int margin);

// What to draw this frame.
struct Damage {
    bool full = true;  // the whole surface, the bars around the field included
    // Otherwise only these, which never overlap; none when nothing changed.
    std::vector<PixelRect> regions;

    bool nothing() const { return !full && regions.empty(); }
    // Whether an item covering `bounds` has to be drawn.
    bool meets(const PixelRect& bounds) const;
    // The pixels cleared and drawn again (the whole surface for a full redraw).
    int64_t pixels = 0;
};

class DamageTracker {
public:
    // How a drawer's clip treats what it cuts through.
    enum class Clipping {
        // Pixels inside a clip are those of an unclipped drawing.
        Exact,
        // The browser's 2D canvas: a clip that cuts through a turned or slanted item changes
        // its anti-aliased edges a little, and a scaled image's samples along a row of pixels
        // depend on where the clip starts the row. So each region holds whole every turned
        // item it meets and begins no further right than any image it meets.
        Canvas2D,
    };
    explicit DamageTracker(Clipping clipping = Clipping::Exact) : clipping_(clipping) {}

    // Pixels of room around every item for anti-aliasing, filtering and rounding.
    static constexpr int kMargin = 2;
    // At most this many regions; more are merged into their nearest neighbours.
    static constexpr size_t kMaxRegions = 6;

    // Starts a frame on a surface of that many device pixels, the game drawn into `field` on
    // it and cleared to `clear`.
    void beginFrame(int surfaceWidth, int surfaceHeight, const PixelRect& field, Color clear);
    // This frame redraws the whole surface whatever changed.
    void redrawAll() { redrawAll_ = true; }
    // One item the drawer draws, in list order: the rectangle it covers in its own units (its
    // image's, or its box) and, for a clipped item, the device pixels it is clipped to.
    // Returns the device pixels the item may touch (empty: it draws nothing this frame).
    PixelRect add(const DrawItem& item, const Affine& toDevice, Vec2 min, Vec2 max,
                  const PixelRect* clip = nullptr);
    // Compares this frame's items with the last frame's and says what to draw. The drawer then
    // draws it: what it draws becomes the frame the next one is compared with.
    const Damage& finish();

private:
    struct Drawn {
        const void* source = nullptr;
        uint32_t occurrence = 0;  // its place among the items of the same source
        PixelRect bounds;
        DrawItem::Kind kind = DrawItem::Kind::Picture;
        Affine transform;
        Vec2 size;
        Color color;
        PictureRef picture;  // held, so a new picture never takes an old one's address
        float fillAmount = 1.f;
        TextRuns runs;
        TextAlign align = TextAlign::Center;
        TextVAlign valign = TextVAlign::Middle;
        bool clipped = false;
        PixelRect clip;
        bool turned = false;  // turned or slanted: its edges do not run along the pixels
        PixelRect extent;     // the pixels it would touch without its clip, in the field
    };
    struct Identity {
        uintptr_t source;
        uint32_t occurrence;
        uint32_t index;
    };

    static bool looksAlike(const Drawn& a, const Drawn& b);
    void pairWithLastFrame();
    void keepLongestOrderedRun();
    void addRegion(PixelRect r);
    void mergeClosestRegions();
    // Grows the regions until none cuts an item where the canvas would draw it differently.
    void fitRegionsToTheCanvas();

    Clipping clipping_;
    int width_ = 0, height_ = 0;
    PixelRect field_;
    Color clear_;
    bool redrawAll_ = true;  // nothing is known to be on the surface yet
    std::vector<Drawn> last_, now_;
    std::vector<int32_t> partner_;  // per item now: its index last frame, or -1
    std::vector<uint8_t> keptNow_, keptLast_;
    // Buffers kept between frames, so that a steady frame allocates nothing.
    std::vector<Identity> lastIds_, nowIds_;
    std::vector<int32_t> tails_, previous_;
    Damage damage_;
};

}  // namespace tn
