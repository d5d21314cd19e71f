#pragma once
// Marks an interface rectangle whose children are shown only inside it (a toolbar slot shows
// the part of its icon that lies in the slot). Switching it off lets the children be drawn whole.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class Mask : public Component {
public:
    static void describe(ClassBuilder<Mask>&) {}
};

class SceneObject;

// The screen rectangle that the enabled masks above `o` leave visible (their rectangles
// intersected); false when no mask is above it.
bool maskedArea(const SceneObject& o, Vec2& min, Vec2& max);

}  // namespace tn
