#include "engine/ui/mask.h"

#include "engine/core/world.h"

namespace tn {

void installMask(World& world) {
    world.types().add<Mask>("Mask");
}

}  // namespace tn
