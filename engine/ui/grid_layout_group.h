#pragma once
// Lays the active children of its element out in a grid of equal cells from the upper-left
// corner (after the padding): `startAxis` Horizontal fills a row before starting the next,
// Vertical a column. `constraint` FixedColumnCount or FixedRowCount with `constraintCount` fixes
// the grid's width or height in cells; Flexible fits as many cells as the rectangle's width (or
// height) takes. Each child (with a UiRect) is anchored at the upper-left corner, sized
// to the cell and placed with its pivot in the cell; the layout runs with the element's own
// layout, so changes show at once. Inactive children take no cell.
// Data: {"type": "GridLayoutGroup", "cellSize": [200, 300], "spacing": [20, 0],
//        "startAxis": "Vertical", "constraint": "FixedRowCount", "constraintCount": 1}

#include <cstdint>
#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace tn {

enum class GridAxis { Horizontal, Vertical };
EnumNames<GridAxis> enumNames(const GridAxis*);

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
EnumNames<GridConstraint> enumNames(const GridConstraint*);

class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing;
    Vec2 paddingLeftTop;  // x from the left edge, y from the top edge
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int32_t constraintCount = 2;

    static void describe(ClassBuilder<GridLayoutGroup>& c);

    // Places the children in the element's current rectangle.
    void arrange();
    // Columns and rows the active children take now.
    int columns() const;
    int rows() const;

private:
    int activeChildren() const;
    int perLine() const;  // cells along the start axis before the next line
};

}  // namespace tn
