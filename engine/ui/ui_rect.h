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
//
// The fields are written through setters, and a write of a new value, a move of the object
// and a change of the parent's rectangle mark the element; the interface's layout pass lays out
// only marked elements (and, after a change of the scene's shape, every element once).

#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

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

class UiRect : public Component, private PositionWatcher {
public:
    static void describe(ClassBuilder<UiRect>& c);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchorOffset() const { return anchorOffset_; }
    Vec2 sizeBeyondAnchors() const { return sizeBeyondAnchors_; }
    void setAnchorMin(Vec2 v) { write(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { write(anchorMax_, v); }
    void setPivot(Vec2 v) { write(pivot_, v); }
    void setAnchorOffset(Vec2 v) { write(anchorOffset_, v); }
    void setSizeBeyondAnchors(Vec2 v) { write(sizeBeyondAnchors_, v); }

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

    // Waiting for the layout pass: a field, the object's position or the parent's rectangle
    // changed since the element was last laid out.
    bool marked() const { return dirty_; }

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

    friend class UiSystem;
    const Neighbours& neighbours();
    void applyPendingOffsets();
    void place(bool parentsFirst);
    void write(Vec2& field, Vec2 value) {
        if (sameBits(field, value)) return;
        field = value;
        mark();
    }
    void positionWritten() override;
    // Marks the element for the layout pass.
    void mark();
    // Marks the child elements (this rectangle changed).
    void markChildren();
    // Laid out already while this frame is being drawn.
    bool settledForDrawing() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorOffset_;
    Vec2 sizeBeyondAnchors_{100.f, 100.f};
    PendingOffset dataMinCornerOffset_, dataMaxCornerOffset_;
    Vec2 lastAnchorOffset_;
    Vec2 lastLocal_;
    bool placed_ = false;
    Rect rect_;
    Neighbours neighbours_;
    Inputs lastInputs_;
    uint64_t settledFrame_ = UINT64_MAX;  // the frame whose drawing it was last laid out in
    // What the last layout saw beyond its inputs: the scene's shape (the scene builder writes
    // fields directly) and the parent's rectangle's version.
    uint64_t laidOutStructure_ = UINT64_MAX;
    uint64_t parentVersionSeen_ = 0;
    uint64_t version_ = 0;  // counts the changes of rect_
    bool dirty_ = false;    // an input was written since the last layout
    bool listed_ = false;   // in the layout pass's list
    bool placing_ = false;  // its own layout moves the object: no mark for that
    bool watching_ = false;
};

}  // namespace tn
