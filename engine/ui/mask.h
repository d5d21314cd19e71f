#pragma once
// Marks an interface rectangle whose children are shown only inside it (a tool bay shows the
// part of its tool that is in the bay). Switching it off lets the children be drawn whole.

#include "engine/core/class_info.h"
#include "engine/core/component.h"

namespace tn {

class World;

class Mask : public Component {
public:
    static void describe(ClassBuilder<Mask>&) {}
};

void installMask(World& world);

}  // namespace tn
