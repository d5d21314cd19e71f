#include "engine/ui/ui_rect.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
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

void UiRect::applyPendingOffsets() {
    if (dataMinCornerOffset_.set) setMinCornerOffset(dataMinCornerOffset_.value);
    if (dataMaxCornerOffset_.set) setMaxCornerOffset(dataMaxCornerOffset_.value);
    dataMinCornerOffset_.set = dataMaxCornerOffset_.set = false;
}

UiRect* UiRect::parentRect() const {
    const SceneObject* p = object().parent();
    return p ? p->get<UiRect>() : nullptr;
}

void UiRect::layout() {
    applyPendingOffsets();
    SceneObject& o = object();
    Canvas* const canvas = o.get<Canvas>();
    const bool screenRoot = canvas && canvas->overlay() && Canvas::rootOf(o) == canvas;
    Rect parent;
    bool inParent = true;
    if (UiRect* p = parentRect()) {
        p->layout();
        parent = p->rect_;
    } else if (Canvas* pc = o.parent() ? o.parent()->get<Canvas>() : nullptr) {
        pc->layout();  // a canvas without a rectangle of its own
        parent = pc->rect();
    } else {
        inParent = false;
    }
    if (screenRoot) canvas->fitToScreen();  // the object's transform and the size

    const Vec2 a0 = parent.min + mul(parent.size(), anchorMin);
    const Vec2 a1 = parent.min + mul(parent.size(), anchorMax);
    const Vec2 span = a1 - a0;
    const Vec2 size = span + sizeBeyondAnchors;
    const Vec2 reference = a0 + mul(span, pivot);

    // Someone moved the object through its transform (or gave it a new parent, keeping its
    // place): adopt the move. A world-space canvas starts where its object was put.
    const Vec3 local = o.localPosition();
    if (!screenRoot) {
        if (!placed_ && !inParent && anchorOffset == Vec2{})
            anchorOffset = local.xy();
        else if (placed_ && anchorOffset == lastAnchorOffset_ && local.xy() != lastLocal_)
            anchorOffset = local.xy() - reference;
    }
    const Vec2 at = reference + anchorOffset;
    rect_.min = mul(size, pivot) * -1.f;
    rect_.max = mul(size, Vec2{1.f - pivot.x, 1.f - pivot.y});
    if (!screenRoot) o.setLocalPosition({at.x, at.y, local.z});
    lastAnchorOffset_ = anchorOffset;
    lastLocal_ = o.localPosition().xy();
    placed_ = true;
    if (GridLayoutGroup* grid = o.get<GridLayoutGroup>()) grid->arrange();
}

Rect UiRect::rect() {
    layout();
    return rect_;
}

}  // namespace tn
