/*
 * Works out the shape of a grid and places the child rectangles in its cells. perLine decides how
 * many cells run along the start axis; arrange turns each child's running index into a column and
 * row with it, and columns and rows report the shape that results. Nothing is stored between
 * calls: the children are counted and the rectangle is read again each time.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace tn {

namespace {
constexpr EnumName<GridAxis> kGridAxisNames[] = {
    {"Horizontal", GridAxis::Horizontal},
    {"Vertical", GridAxis::Vertical},
};

constexpr EnumName<GridConstraint> kGridConstraintNames[] = {
    {"Flexible", GridConstraint::Flexible},
    {"FixedColumnCount", GridConstraint::FixedColumnCount},
    {"FixedRowCount", GridConstraint::FixedRowCount},
};
}  // namespace

EnumNames<GridAxis> enumNames(const GridAxis*) {
    return {"grid axis", kGridAxisNames};
}

EnumNames<GridConstraint> enumNames(const GridConstraint*) {
    return {"grid constraint", kGridConstraintNames};
}

void GridLayoutGroup::describe(ClassBuilder<GridLayoutGroup>& c) {
    c.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("padding", &GridLayoutGroup::paddingLeftTop)
        .field("startAxis", &GridLayoutGroup::startAxis)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {

// n cells need n * cell + (n - 1) * gap, so one gap is added to the room before dividing: room
// 640, cell 200 and gap 20 give 660 / 220 = 3. The 0.001 keeps an exact fit from losing a cell to
// rounding, and at least one cell is returned even when none fits.
int fitting(float room, float cell, float gap) {
    const float step = cell + gap;
    if (step <= 0.f) return 1;
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / step)));
}

// Rounds up, so a part-filled line counts: 7 children in lines of 3 take 3 lines.
int ceilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

int GridLayoutGroup::activeChildren() const {
    int n = 0;
    const SceneObject& o = object();
    // Has to pick the same children as arrange does, or the counted shape would not match the
    // cells filled.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeFlag() && o.child(i)->get<UiRect>()) ++n;
    return n;
}

// Never below 1, since arrange divides by the result; a constraintCount of 0 or less counts as 1
// for that reason.
int GridLayoutGroup::perLine() const {
    const int count = std::max(1, constraintCount);
    const int n = std::max(1, activeChildren());
    const UiRect* rt = object().get<UiRect>();
    const Vec2 size = rt ? rt->currentRect().size() : Vec2{};
    int cx = 1, cy = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            cx = count;
            // Used when filling by columns: 7 children in 3 fixed columns put 3 in each column
            // before the next starts.
            cy = ceilDiv(n, cx);
            break;
        case GridConstraint::FixedRowCount:
            cy = count;
            cx = ceilDiv(n, cy);
            break;
        case GridConstraint::Flexible:
            cx = fitting(size.x - paddingLeftTop.x, cellSize.x, spacing.x);
            cy = fitting(size.y - paddingLeftTop.y, cellSize.y, spacing.y);
            break;
    }
    return startAxis == GridAxis::Horizontal ? cx : cy;
}

int GridLayoutGroup::columns() const {
    const int n = activeChildren();
    if (n == 0) return 0;
    // A line with more room than children is cut to their number: 2 children where 5 would fit
    // make 2 columns and 1 row.
    const int line = std::min(perLine(), n);
    return startAxis == GridAxis::Horizontal ? line : ceilDiv(n, line);
}

int GridLayoutGroup::rows() const {
    const int n = activeChildren();
    if (n == 0) return 0;
    const int line = std::min(perLine(), n);
    return startAxis == GridAxis::Horizontal ? ceilDiv(n, line) : line;
}

void GridLayoutGroup::arrange() {
    if (!enabled()) return;
    if (!object().get<UiRect>()) return;
    const int line = perLine();
    int index = 0;
    const SceneObject& o = object();
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* child = o.child(i);
        UiRect* rt = child->get<UiRect>();
        if (!child->activeFlag() || !rt) continue;
        // With 3 to a line, index 5 gives along 2 and across 1: column 2, row 1 for Horizontal,
        // column 1, row 2 for Vertical.
        const int along = index % line, across = index / line;
        const int col = startAxis == GridAxis::Horizontal ? along : across;
        const int row = startAxis == GridAxis::Horizontal ? across : along;
        ++index;
        // The cell's upper-left corner, from the parent's upper-left corner.
        const float left = paddingLeftTop.x + col * (cellSize.x + spacing.x);
        const float top = paddingLeftTop.y + row * (cellSize.y + spacing.y);
        // Both anchors sit on the parent's upper-left corner, so cellSize is the full size and the
        // offset counts from that corner.
        rt->setAnchorMin({0.f, 1.f});
        rt->setAnchorMax({0.f, 1.f});
        rt->setSizeBeyondAnchors(cellSize);
        // The offset places the pivot, and y points up, so rows go negative. For 100×100 cells,
        // spacing 10, no padding and a centred pivot, column 0 of row 1 lands at (50, -160).
        rt->setAnchorOffset(
            {left + cellSize.x * rt->pivot().x, -top - cellSize.y * (1.f - rt->pivot().y)});
    }
}

}  // namespace tn
