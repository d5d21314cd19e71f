/*
 * Computes an element's rectangle around its own origin from anchors, pivot, offset and size, and
 * keeps the object's local position in step with it. Layout requests meet in place(), either
 * climbing to the parent first or trusting that the caller has laid it out. Repeated work is
 * avoided in three ways: neighbours are looked up once per scene structure, unchanged inputs end
 * the layout early, and an element settled during the render phase is not visited again in that
 * frame.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"

namespace tn {

template <>
struct FieldCodec<PendingOffset> {
    static const char* typeName() { return FieldCodec<Vec2>::typeName(); }
    static bool read(const nlohmann::json& j, PendingOffset& out, BindContext& ctx,
                     std::string& err) {
        if (!FieldCodec<Vec2>::read(j, out.value, ctx, err)) return false;
        out.set = true;
        return true;
    }
};

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void UiRect::describe(ClassBuilder<UiRect>& c) {
    c.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchorOffset", &UiRect::anchorOffset)
        .field("sizeBeyondAnchors", &UiRect::sizeBeyondAnchors)
        .field("minCornerOffset", &UiRect::dataMinCornerOffset_)
        .field("maxCornerOffset", &UiRect::dataMaxCornerOffset_);
}

Vec2 UiRect::minCornerOffset() const {
    return anchorOffset - mul(sizeBeyondAnchors, pivot);
}

Vec2 UiRect::maxCornerOffset() const {
    return anchorOffset + mul(sizeBeyondAnchors, Vec2{1.f - pivot.x, 1.f - pivot.y});
}

// The max corner stays put. With pivot 0.25, size 200 and offset 0 the corners are -50 and 150;
// setting min to -10 gives d = 40, size 160 and offset 30, so max is still 30 + 120 = 150.
void UiRect::setMinCornerOffset(Vec2 v) {
    const Vec2 d = v - minCornerOffset();
    sizeBeyondAnchors = sizeBeyondAnchors - d;
    anchorOffset = anchorOffset + mul(d, Vec2{1.f - pivot.x, 1.f - pivot.y});
}

void UiRect::setMaxCornerOffset(Vec2 v) {
    const Vec2 d = v - maxCornerOffset();
    sizeBeyondAnchors = sizeBeyondAnchors + d;
    anchorOffset = anchorOffset + mul(d, pivot);
}

// With both offsets given, the size read from data is replaced by their difference: min 8 and max
// -8 give -16, which in a span of 200 leaves a size of 184.
void UiRect::applyPendingOffsets() {
    if (dataMinCornerOffset_.set) setMinCornerOffset(dataMinCornerOffset_.value);
    if (dataMaxCornerOffset_.set) setMaxCornerOffset(dataMaxCornerOffset_.value);
    dataMinCornerOffset_.set = dataMaxCornerOffset_.set = false;
}

UiRect* UiRect::parentRect() const {
    const SceneObject* p = object().parent();
    return p ? p->get<UiRect>() : nullptr;
}

const UiRect::Neighbours& UiRect::neighbours() {
    const SceneObject& o = object();
    const uint64_t structure = o.world().structureVersion();
    // The stored pointers are trusted while the version is unchanged, so a change of parent or of
    // these components must raise it.
    if (neighbours_.structure == structure) return neighbours_;
    Neighbours& n = neighbours_;
    n.structure = structure;
    n.parentRect = parentRect();
    n.canvas = o.get<Canvas>();
    n.parentCanvas = !n.parentRect && o.parent() ? o.parent()->get<Canvas>() : nullptr;
    n.outermostCanvas = n.canvas && Canvas::rootOf(o) == n.canvas;
    n.grid = o.get<GridLayoutGroup>();
    return n;
}

// Holds only in the render phase; in other phases a layout call always checks the inputs again.
bool UiRect::settledForDrawing() const {
    const FrameClock& clock = object().world().clock();
    return clock.phase == FramePhase::Render && settledFrame_ == clock.frameCount;
}

void UiRect::layout() {
    if (!settledForDrawing()) place(true);
}

// For callers that go from parents to children. If the parent is out of date, the result is too.
void UiRect::layoutBelowLaidOutParent() {
    if (!settledForDrawing()) place(false);
}

void UiRect::place(bool parentsFirst) {
    applyPendingOffsets();
    SceneObject& o = object();
    const Neighbours& n = neighbours();
    const bool screenRoot = n.canvas && n.canvas->overlay() && n.outermostCanvas;
    // The anchor offset and local position are left out and compared separately, because place()
    // itself writes them.
    Inputs in{anchorMin, anchorMax, pivot, sizeBeyondAnchors, {}, true};
    if (UiRect* p = n.parentRect) {
        if (parentsFirst) p->layout();
        in.parent = p->rect_;
    } else if (Canvas* pc = n.parentCanvas) {
        if (parentsFirst) pc->layout();  // a canvas without a rectangle of its own
        in.parent = pc->rect();
    } else {
        in.inParent = false;
    }
    // While the frame is drawn no game code runs: what is laid out now stays so until the
    // drawing is done.
    const FrameClock& clock = o.world().clock();
    // Set before the early return, so an unchanged element counts as settled too.
    if (clock.phase == FramePhase::Render) settledFrame_ = clock.frameCount;
    const Vec3 local = o.localPosition();
    // Nothing it depends on has changed: laying out again would give the same. A screen canvas
    // fits the screen and a grid arranges its children every time.
    if (placed_ && !screenRoot && !n.grid && in == lastInputs_ &&
        anchorOffset == lastAnchorOffset_ && local.xy() == lastLocal_)
        return;
    if (screenRoot) n.canvas->fitToScreen();  // the object's transform and the size

    const Rect& parent = in.parent;
    const Vec2 a0 = parent.min + mul(parent.size(), anchorMin);
    const Vec2 a1 = parent.min + mul(parent.size(), anchorMax);
    const Vec2 span = a1 - a0;
    const Vec2 size = span + sizeBeyondAnchors;
    const Vec2 reference = a0 + mul(span, pivot);

    // Someone moved the object through its transform (or gave it a new parent, keeping its
    // place): adopt the move. A world-space canvas starts where its object was put.
    if (!screenRoot) {
        // An offset that was set explicitly wins over the object's position.
        if (!placed_ && !in.inParent && anchorOffset == Vec2{})
            anchorOffset = local.xy();
        else if (placed_ && anchorOffset == lastAnchorOffset_ && local.xy() != lastLocal_)
            anchorOffset = local.xy() - reference;
    }
    const Vec2 at = reference + anchorOffset;
    // The pivot is the origin: size 120 with pivot 0.25 runs from -30 to 90.
    rect_.min = mul(size, pivot) * -1.f;
    rect_.max = mul(size, Vec2{1.f - pivot.x, 1.f - pivot.y});
    if (!screenRoot) o.setLocalPosition({at.x, at.y, local.z});
    lastAnchorOffset_ = anchorOffset;
    // Read back from the object, so the next comparison is with what it really holds, also when
    // the canvas placed it.
    lastLocal_ = o.localPosition().xy();
    lastInputs_ = in;
    placed_ = true;
    // Comes last, when the rectangle and the remembered state are complete.
    if (n.grid) n.grid->arrange();
}

Rect UiRect::rect() {
    layout();
    return rect_;
}

}  // namespace tn
