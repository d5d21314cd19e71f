#pragma once
// Keeps a world object at a set distance from an edge of the main camera's view, so that what
// belongs at the side of the screen stays there whatever its shape: a tool bar at the right
// edge, a bin in the lower-left corner, on a 21:9 phone as on a 4:3 tablet. The edges are those
// of the screen's safe area: what a notch or a rounded corner covers is left out. An axis
// without an edge keeps the object's own coordinate there.
//
// The object is placed when it is created and again after each frame's updates whenever the
// view or the safe area moved its edge; it is not moved otherwise.
//
// Data: {"type": "ViewEdgeAnchor", "horizontal": "Right", "distance": [0.9, 0]}

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace tn {

class World;

enum class HorizontalEdge { None, Left, Right };
enum class VerticalEdge { None, Bottom, Top };
EnumNames<HorizontalEdge> enumNames(const HorizontalEdge*);
EnumNames<VerticalEdge> enumNames(const VerticalEdge*);

class ViewEdgeAnchor : public Component {
public:
    HorizontalEdge horizontal = HorizontalEdge::None;
    VerticalEdge vertical = VerticalEdge::None;
    // World units from the edge inwards to the object's position, per axis.
    Vec2 distance;

    static void describe(ClassBuilder<ViewEdgeAnchor>& c);

    // Where the object belongs now (its own z, and its own x or y on an axis without an edge).
    Vec3 placeNow() const;
    void place();

    void onCreated() override { place(); }
    void onLateUpdate() override { place(); }
};

// Registers the type "ViewEdgeAnchor".
void registerViewEdgeAnchor(World& world);

}  // namespace tn
