/*
 * Turns anchors, pivot, position and size into a rectangle around the object's own origin, and
 * moves the object to match. Asking for the rectangle runs the layout, which first applies corner
 * offsets read from data, then lays out the parent, so a call climbs the ancestors before it
 * computes anything. The last anchored position and local position are remembered, to tell a move
 * made through the transform from one made through the fields.
 */
#include "engine/ui/rect_transform.h"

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
        // Set only after a successful read, so a failed one does not queue an offset by itself.
        out.set = true;
        return true;
    }
};

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::describe(ClassBuilder<RectTransform>& c) {
    c.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("offsetMin", &RectTransform::dataOffsetMin_)
        .field("offsetMax", &RectTransform::dataOffsetMax_);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - mul(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + mul(sizeDelta, Vec2{1.f - pivot.x, 1.f - pivot.y});
}

// Moves the min corner and leaves the max corner where it is. With pivot 0.5, size 100 and
// position 0 the corners are -50 and 50; setting min to -30 gives d = 20, size 80 and position 10,
// so max is still 10 + 40 = 50.
void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + mul(d, Vec2{1.f - pivot.x, 1.f - pivot.y});
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + mul(d, pivot);
}

// Waits for layout because the conversion needs the final pivot, position and size, whatever order
// the fields were read in. The flags are cleared so that later layouts do not undo changes made by
// code.
void RectTransform::applyPendingOffsets() {
    if (dataOffsetMin_.set) setOffsetMin(dataOffsetMin_.value);
    if (dataOffsetMax_.set) setOffsetMax(dataOffsetMax_.value);
    dataOffsetMin_.set = dataOffsetMax_.set = false;
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* p = object().parent();
    return p ? p->get<RectTransform>() : nullptr;
}

void RectTransform::layout() {
    applyPendingOffsets();
    SceneObject& o = object();
    Canvas* const canvas = o.get<Canvas>();
    const bool screenRoot = canvas && canvas->overlay() && Canvas::rootOf(o) == canvas;
    Rect parent;
    bool inParent = true;
    if (RectTransform* p = parentRect()) {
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
    const Vec2 size = span + sizeDelta;
    // The point the anchored position is measured from. A parent from -100 to 100 with anchors
    // 0.25 and 0.75 gives a0 = -50 and span 100; with pivot 0.5 the reference is 0, and a
    // sizeDelta of 20 makes the size 120.
    const Vec2 reference = a0 + mul(span, pivot);

    // Someone moved the object through its transform (or gave it a new parent, keeping its
    // place): adopt the move. A world-space canvas starts where its object was put.
    const Vec3 local = o.localPosition();
    if (!screenRoot) {
        if (!placed_ && !inParent && anchoredPosition == Vec2{})
            anchoredPosition = local.xy();
        else if (placed_ && anchoredPosition == lastAnchored_ && local.xy() != lastLocal_)
            anchoredPosition = local.xy() - reference;
    }
    const Vec2 at = reference + anchoredPosition;
    rect_.min = mul(size, pivot) * -1.f;
    rect_.max = mul(size, Vec2{1.f - pivot.x, 1.f - pivot.y});
    if (!screenRoot) o.setLocalPosition({at.x, at.y, local.z});
    lastAnchored_ = anchoredPosition;
    lastLocal_ = o.localPosition().xy();
    placed_ = true;
    if (GridLayoutGroup* grid = o.get<GridLayoutGroup>()) grid->arrange();
}

Rect RectTransform::rect() {
    layout();
    return rect_;
}

}  // namespace tn
