#include "engine/engine_setup.h"

#include "engine/core/world.h"

namespace tn {

void installEngine(World& /*world*/) {}

}  // namespace tn
