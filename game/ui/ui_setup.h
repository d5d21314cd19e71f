#pragma once
// Registers the menu, pop-up and back-key component types with a world.

namespace tn {
class World;
}

namespace nest {

void installGameUi(tn::World& world);

}  // namespace nest
