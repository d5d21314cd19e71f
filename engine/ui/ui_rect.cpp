#include "engine/ui/ui_rect.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_install.h"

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
    c.field("anchorMin", &UiRect::anchorMin_)
        .field("anchorMax", &UiRect::anchorMax_)
        .field("pivot", &UiRect::pivot_)
        .field("anchorOffset", &UiRect::anchorOffset_)
        .field("sizeBeyondAnchors", &UiRect::sizeBeyondAnchors_)
        .field("minCornerOffset", &UiRect::dataMinCornerOffset_)
        .field("maxCornerOffset", &UiRect::dataMaxCornerOffset_);
}

Vec2 UiRect::minCornerOffset() const {
    return anchorOffset_ - mul(sizeBeyondAnchors_, pivot_);
}

Vec2 UiRect::maxCornerOffset() const {
    return anchorOffset_ + mul(sizeBeyondAnchors_, Vec2{1.f - pivot_.x, 1.f - pivot_.y});
}

void UiRect::setMinCornerOffset(Vec2 v) {
    const Vec2 d = v - minCornerOffset();
    setSizeBeyondAnchors(sizeBeyondAnchors_ - d);
    setAnchorOffset(anchorOffset_ + mul(d, Vec2{1.f - pivot_.x, 1.f - pivot_.y}));
}

void UiRect::setMaxCornerOffset(Vec2 v) {
    const Vec2 d = v - maxCornerOffset();
    setSizeBeyondAnchors(sizeBeyondAnchors_ + d);
    setAnchorOffset(anchorOffset_ + mul(d, pivot_));
}

void UiRect::mark() {
    if (placing_) return;  // its own layout is writing
    dirty_ = true;
    if (listed_) return;
    if (UiSystem* ui = object().world().system<UiSystem>()) {
        listed_ = true;
        ui->marked_.push_back(this);
    }
}

void UiRect::positionWritten() {
    mark();
}

void UiRect::markChildren() {
    const SceneObject& o = object();
    for (size_t i = 0; i < o.childCount(); ++i)
        if (UiRect* child = o.child(i)->get<UiRect>()) child->mark();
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
    if (!watching_) {
        o.setPositionWatcher(this);
        watching_ = true;
    }
    const Neighbours& n = neighbours();
    const bool screenRoot = n.canvas && n.canvas->overlay() && n.outermostCanvas;
    UiRect* const parentRect = n.parentRect;
    if (parentRect && parentsFirst) parentRect->layout();
    // Nothing written since the last layout, in a scene of the same shape, under a parent
    // rectangle that stayed: laying out again would give the same.
    const uint64_t structure = o.world().structureVersion();
    const FrameClock& clock = o.world().clock();
    if (placed_ && !dirty_ && !screenRoot && !n.grid && laidOutStructure_ == structure &&
        (parentRect ? parentRect->version_ == parentVersionSeen_ : !n.parentCanvas)) {
        if (clock.phase == FramePhase::Render) settledFrame_ = clock.frameCount;
        return;
    }
    Inputs in{anchorMin_, anchorMax_, pivot_, sizeBeyondAnchors_, {}, true};
    if (parentRect) {
        in.parent = parentRect->rect_;
    } else if (Canvas* pc = n.parentCanvas) {
        if (parentsFirst) pc->layout();  // a canvas without a rectangle of its own
        in.parent = pc->rect();
    } else {
        in.inParent = false;
    }
    // While the frame is drawn no game code runs: what is laid out now stays so until the
    // drawing is done.
    if (clock.phase == FramePhase::Render) settledFrame_ = clock.frameCount;
    dirty_ = false;
    laidOutStructure_ = structure;
    if (parentRect) parentVersionSeen_ = parentRect->version_;
    const Vec3 local = o.localPosition();
    // Nothing it depends on has changed: laying out again would give the same. A screen canvas
    // fits the screen and a grid arranges its children every time.
    if (placed_ && !screenRoot && !n.grid && in == lastInputs_ &&
        anchorOffset_ == lastAnchorOffset_ && local.xy() == lastLocal_)
        return;
    placing_ = true;
    if (screenRoot) n.canvas->fitToScreen();  // the object's transform and the size

    const Rect& parent = in.parent;
    const Vec2 a0 = parent.min + mul(parent.size(), anchorMin_);
    const Vec2 a1 = parent.min + mul(parent.size(), anchorMax_);
    const Vec2 span = a1 - a0;
    const Vec2 size = span + sizeBeyondAnchors_;
    const Vec2 reference = a0 + mul(span, pivot_);

    // Someone moved the object through its transform (or gave it a new parent, keeping its
    // place): adopt the move. A world-space canvas starts where its object was put.
    if (!screenRoot) {
        if (!placed_ && !in.inParent && anchorOffset_ == Vec2{})
            anchorOffset_ = local.xy();
        else if (placed_ && anchorOffset_ == lastAnchorOffset_ && local.xy() != lastLocal_)
            anchorOffset_ = local.xy() - reference;
    }
    const Vec2 at = reference + anchorOffset_;
    const Rect before = rect_;
    rect_.min = mul(size, pivot_) * -1.f;
    rect_.max = mul(size, Vec2{1.f - pivot_.x, 1.f - pivot_.y});
    if (!screenRoot) o.setLocalPosition({at.x, at.y, local.z});
    lastAnchorOffset_ = anchorOffset_;
    lastLocal_ = o.localPosition().xy();
    lastInputs_ = in;
    placed_ = true;
    dirty_ = false;
    placing_ = false;
    if (!sameBits(before, rect_)) {
        ++version_;
        markChildren();
    }
    if (n.grid) n.grid->arrange();
}

Rect UiRect::rect() {
    layout();
    return rect_;
}

}  // namespace tn
