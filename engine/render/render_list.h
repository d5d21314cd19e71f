#pragma once
// The one backend-neutral list of what to draw this frame, sorted back to front, everything
// already placed in screen pixels (origin bottom-left, y up). A backend only draws it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace tn {

class World;
class SceneObject;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// One run of text with one style, after the rich-text tags are applied.
struct TextRun {
    std::string text;
    Color color;
    float size = 24.f;  // pixels
    bool bold = false;
    bool italic = false;
};

struct DrawItem {
    enum class Kind { Picture, Rect, Text };
    Kind kind = Kind::Picture;
    // Maps the item's box, centred on (0, 0) with the size below, to screen pixels.
    Affine transform;
    Vec2 size{1.f, 1.f};
    Color color;                // multiplies the picture's colours; alpha included
    PictureRef picture;         // Kind::Picture
    float fillAmount = 1.f;     // horizontal fill from the left, 0..1
    std::vector<TextRun> runs;  // Kind::Text
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    // Shown only inside this screen rectangle (an interface mask above the item).
    bool clipped = false;
    Vec2 clipMin, clipMax;
    // Sort key, compared in this order; lower draws first.
    int32_t space = 0;      // 0 world and world-space canvases, 1 screen overlay canvases
    int32_t layerRank = 0;  // position of the sorting layer in the layer list
    int32_t order = 0;      // order within the layer
    uint64_t sequence = 0;  // hierarchy order, then creation order
    const SceneObject* source = nullptr;  // for tests and debugging; may be stale after the frame
    // Set by the render system from `source`: tells whether the source still exists.
    std::weak_ptr<const SceneObject> sourceRef;
};

bool drawsBefore(const DrawItem& a, const DrawItem& b);

class RenderList {
public:
    void clear() { items_.clear(); }
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    void sort();
    const std::vector<DrawItem>& items() const { return items_; }
    std::vector<DrawItem>& items() { return items_; }

private:
    std::vector<DrawItem> items_;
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
