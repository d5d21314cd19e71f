#pragma once
// Lays the children of a container out in one column (top to bottom) or one row at equal gaps
// before, between and after them, each as long as the first child along the axis and as wide as
// the container across it, and sizes the container to fit. A row runs from right to left: the
// first child sits at the right end.
// The work is done at the end of the frame in which SetSizeAndChildern is called (so children
// added or activated in that frame count); content binds it, e.g. to the button that opens the
// list.
// Data: {"type": "DynamicContentSize", "isVertical": true, "itemSpacing": 10}

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class DynamicContentSize : public tn::Component {
public:
    // Column (true) or row (false).
    bool isVertical = true;
    // Gap before, between and after the items.
    float itemSpacing = 10.f;
    // Length of one item along the axis, taken from the first child.
    float itemSize = 0.f;

    static void describe(tn::ClassBuilder<DynamicContentSize>& c);

    void SetSizeAndChildern();
    tn::Routine WaitAndDoWork();
};
