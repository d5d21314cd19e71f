#pragma once
// Marks an interface rectangle whose children are shown only inside it (a toolbar slot shows
// the part of its icon that lies in the slot). Switching it off lets the children be drawn whole.

#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class Mask : public Component {
public:
    static void describe(ClassBuilder<Mask>&) {}
};

class SceneObject;
class UiRect;

// The screen rectangle that the enabled masks above `o` leave visible (their rectangles
// intersected); false when no mask is above it.
bool maskedArea(const SceneObject& o, Vec2& min, Vec2& max);

// A mask above an object, on a parent with a rectangle.
struct MaskAbove {
    const Mask* mask;
    UiRect* rect;
    const SceneObject* object;
};
// The masks above `o`, nearest first, enabled or not (what maskedArea looks at).
void masksAbove(const SceneObject& o, std::vector<MaskAbove>& out);
// As maskedArea, from the masks found above the object.
bool maskedArea(const std::vector<MaskAbove>& masks, Vec2& min, Vec2& max);

}  // namespace tn
