#pragma once
// The one backend-neutral list of what to draw this frame, sorted back to front, everything
// already placed in screen pixels (origin bottom-left, y up). A backend only draws it, and two
// backends that follow the rules below draw the same picture (up to anti-aliasing and the
// fonts' rasterisers):
//
// The frame. The screen is `width` × `height` pixels, filled with `clearColor` first; then the
// items are drawn in list order, each over what is already there ("over" blending). A backend
// that shows the frame bigger or smaller scales all of it uniformly.
//
// The item's box. Every item is a box of `size` centred on (0, 0) in its own units; `transform`
// maps that box to screen pixels (it may turn, scale each axis and mirror). Everything an item
// draws is drawn through its transform, so sizes inside an item are in the item's units, never
// in pixels.
//
// Colour. `color` multiplies every pixel the item draws, alpha included: a picture or a text is
// first drawn as a whole in its own colours, then each of its pixels is multiplied by `color`
// (premultiplied: red, green and blue by color.rgb × color.a, alpha by color.a).
//
// Picture: the picture's box (`picture->size`, centred on (0, 0)) is stretched on each axis to
// the item's box, i.e. a point p of the picture lands at p × (size / picture->size) in the item.
// Its shapes are drawn in list order, anti-aliased, each in its own colour, clipped to the
// picture's box (picture_library.h gives the shapes and their rules).
// Rect: the item's box filled with white, i.e. with `color`.
// Fill (pictures and rects): only the part of the box from its left edge to
// left + fillAmount × width is drawn, in the item's own units (it turns with the item).
//
// Text: the runs are one paragraph laid out in the item's box, in the item's units:
//   - font: the text font (Comfortaa) and, for characters it lacks such as emoji, the colour
//     emoji font (Noto Color Emoji); `bold` is the bold weight, `italic` the slanted style;
//     `size` is the font's em size in the item's units; each run in its own colour;
//   - lines break at '\n' and wrap at spaces so that no line is wider than the box; a word wider
//     than the box on its own is broken between letters; spaces where a line wraps take no room;
//   - a line is 1.2 × the largest run size on it high, its glyphs centred in that height on a
//     shared baseline (as CSS line-height does);
//   - each line is aligned Left, Center or Right in the box's width (`align`), the block of
//     lines Top, Middle or Bottom in the box's height (`valign`);
//   - text that does not fit the box's height overflows it, growing away from the alignment
//     edge (down from Top, both ways from Middle, up from Bottom); the box never clips a text.
//
// Clip: with `clipped`, only pixels inside the screen rectangle clipMin–clipMax, its edges
// rounded to the nearest whole device pixel, are drawn (an interface mask above the item); it
// applies to every kind of item.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace tn {

class World;
class SceneObject;

// Where a drawn thing lies in the frame, back to front. The same key decides what a pointer
// hits: of everything under the point, the one drawn last (InputSystem::hitAt), so what is seen
// on top is what a tap reaches, interface and world alike. Compared field by field; lower
// draws first:
//   space      0 the world and world-space canvases, 1 screen-overlay canvases (always above)
//   layerRank  the sorting layer's position in the layer list
//   order      the order within the layer (an overlay canvas's sortingOrder)
//   depth      world z, farther from the camera (higher z) first; world-space canvases take
//              their canvas's z, overlays 0
//   sequence   the object's place in the scene (visitInSceneOrder): among equals, a child draws
//              over its parent and a later sibling over an earlier one, wherever they were
//              created or re-parented
// Renderers fill all but `sequence`; the render system numbers what it draws and the raycasters
// what they hit (orderHits).
struct DrawOrder {
    int32_t space = 0;
    int32_t layerRank = 0;
    int32_t order = 0;
    float depth = 0.f;
    uint64_t sequence = 0;
};

bool drawsBefore(const DrawOrder& a, const DrawOrder& b);
// Neither draws before the other.
inline bool sameDrawOrder(const DrawOrder& a, const DrawOrder& b) {
    return !drawsBefore(a, b) && !drawsBefore(b, a);
}

// Calls `visit` for every object of the scene with its place, the number DrawOrder::sequence
// holds: depth-first, roots in order, children in order, active or not, counting from 1.
void visitInSceneOrder(const World& world,
                       const std::function<void(SceneObject&, uint64_t place)>& visit);

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// One run of text with one style, after the rich-text tags are applied.
struct TextRun {
    std::string text;
    Color color;
    float size = 24.f;  // em size in the item's units (the transform makes it pixels)
    bool bold = false;
    bool italic = false;
};

// A text item's runs. They belong to the text that laid them out and are shared with every
// list that draws them, never copied per frame: a text parses its markup again only when it
// changed, and a list built earlier keeps the runs it was built with. Read-only once shared.
class TextRuns {
public:
    TextRuns() = default;
    // Runs of its own (tests, tools, texts drawn once).
    TextRuns(std::vector<TextRun> runs)  // NOLINT: a list of runs is a TextRuns
        : runs_(std::make_shared<const std::vector<TextRun>>(std::move(runs))) {}
    TextRuns(std::initializer_list<TextRun> runs) : TextRuns(std::vector<TextRun>(runs)) {}
    // The runs of a text that keeps them.
    explicit TextRuns(std::shared_ptr<const std::vector<TextRun>> shared)
        : runs_(std::move(shared)) {}

    const std::vector<TextRun>& list() const;
    bool empty() const { return list().empty(); }
    size_t size() const { return list().size(); }
    const TextRun& operator[](size_t i) const { return list()[i]; }
    std::vector<TextRun>::const_iterator begin() const { return list().begin(); }
    std::vector<TextRun>::const_iterator end() const { return list().end(); }

private:
    std::shared_ptr<const std::vector<TextRun>> runs_;
};

struct DrawItem {
    enum class Kind { Picture, Rect, Text };
    Kind kind = Kind::Picture;
    // Maps the item's box, centred on (0, 0) with the size below, to screen pixels.
    Affine transform;
    Vec2 size{1.f, 1.f};
    Color color;             // multiplies everything the item draws; alpha included
    PictureRef picture;      // Kind::Picture
    float fillAmount = 1.f;  // horizontal fill from the left, 0..1
    TextRuns runs;           // Kind::Text
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    // Shown only inside this screen rectangle (an interface mask above the item).
    bool clipped = false;
    Vec2 clipMin, clipMax;
    // Where it lies in the frame; equal keys keep the order they were collected in.
    DrawOrder key;
    const SceneObject* source = nullptr;  // for tests and debugging; may be stale after the frame
    // Set by the render system from `source`: tells whether the source still exists.
    std::weak_ptr<const SceneObject> sourceRef;
};

class RenderList {
public:
    // The screen the items are placed on, in pixels, and the colour it is filled with before
    // the first item: the main camera's background, black when the scene has no main camera.
    int width = 0;
    int height = 0;
    Color clearColor{0.f, 0.f, 0.f, 1.f};

    void clear() { items_.clear(); }
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    void sort();
    // Puts the items in the given order (indices into the list as it is, each once), moving
    // each item once.
    void arrange(const std::vector<uint32_t>& order);
    const std::vector<DrawItem>& items() const { return items_; }
    std::vector<DrawItem>& items() { return items_; }

private:
    std::vector<DrawItem> items_;
    struct SortKey {
        DrawOrder key;
        uint32_t index;
    };
    // Kept between frames so that sorting allocates nothing once the scene is steady.
    std::vector<SortKey> keys_;
    std::vector<DrawItem> sorted_;
};

// The camera and canvas state a renderable needs to place itself.
struct RenderContext {
    World& world;
    Affine worldToScreen;      // through the main camera
    float overlayScale = 1.f;  // screen pixels per reference-canvas pixel
    RenderList& list;
};

// Implemented by components that draw: sprite renderers, interface graphics, particle systems.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void collect(RenderContext& ctx) const = 0;
};

}  // namespace tn
