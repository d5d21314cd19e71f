#pragma once
// The rectangle of an interface element, placed in its parent's rectangle the way a layout
// designer expects: anchors (fractions of the parent rectangle), a pivot (fraction of the own
// rectangle, the object's origin), the pivot's offset from the anchors (`anchorOffset`) and the
// size beyond the anchors' span (`sizeBeyondAnchors`; with both anchors at one point, the size).
// Corner offsets are the other view of the same numbers: minCornerOffset is the distance of the
// lower-left corner from the lower-left anchor, maxCornerOffset of the upper-right corner from
// the upper-right anchor; anchors (0,0)-(1,1) with both offsets zero fill the parent.
//
// The rectangle drives the object's local x and y. Whoever moves the object through its
// transform (an animation, game code) moves the anchor offset with it: at the next layout
// the change is adopted, unless the anchor offset itself was changed since, which then wins.
// Units are those of the canvas: reference pixels for overlay canvases, world units for
// world-space ones.

#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class Canvas;
class GridLayoutGroup;

struct Rect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Rect&) const = default;
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// An edge offset as written in data, applied once the other fields are read.
struct PendingOffset {
    bool set = false;
    Vec2 value;
};

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorOffset;
    Vec2 sizeBeyondAnchors{100.f, 100.f};

    static void describe(ClassBuilder<UiRect>& c);

    Vec2 minCornerOffset() const;
    Vec2 maxCornerOffset() const;
    void setMinCornerOffset(Vec2 v);
    void setMaxCornerOffset(Vec2 v);

    // The rectangle in the object's own space (its origin is the pivot), after a layout.
    Rect rect();
    Vec2 size() { return rect().size(); }
    // The rectangle as of the last layout, without laying out again.
    const Rect& currentRect() const { return rect_; }
    // Brings this element and the ones above it in line: parents first, then the local position.
    // An element whose fields, position and parent rectangle are as they were at its last
    // layout keeps what it has; while a frame is drawn (no game code runs then) an element is
    // laid out once and later calls return at once.
    void layout();
    // As layout, for an element whose parents were laid out just before (a pass over the
    // interface in scene order, parents first).
    void layoutBelowLaidOutParent();
    // The rectangle of the parent element; null at the top of a tree (a world-space canvas, or
    // an element outside any canvas: its anchors then refer to a zero rectangle at the parent's
    // origin).
    UiRect* parentRect() const;

    void onCreated() override { layout(); }

private:
    // The elements around this one that its layout reads, found again when the scene's shape
    // changes (World::structureVersion).
    struct Neighbours {
        uint64_t structure = UINT64_MAX;
        UiRect* parentRect = nullptr;
        Canvas* canvas = nullptr;        // on this object
        Canvas* parentCanvas = nullptr;  // on the parent, when it has no rectangle
        bool outermostCanvas = false;    // `canvas` is the outermost one above the object
        GridLayoutGroup* grid = nullptr;
    };
    // What the last layout was computed from.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, sizeBeyondAnchors;
        Rect parent;
        bool inParent = false;
        bool operator==(const Inputs&) const = default;
    };

    const Neighbours& neighbours();
    void applyPendingOffsets();
    void place(bool parentsFirst);
    // Laid out already while this frame is being drawn.
    bool settledForDrawing() const;

    PendingOffset dataMinCornerOffset_, dataMaxCornerOffset_;
    Vec2 lastAnchorOffset_;
    Vec2 lastLocal_;
    bool placed_ = false;
    Rect rect_;
    Neighbours neighbours_;
    Inputs lastInputs_;
    uint64_t settledFrame_ = UINT64_MAX;  // the frame whose drawing it was last laid out in
};

}  // namespace tn
