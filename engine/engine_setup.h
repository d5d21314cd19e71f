#pragma once
// Registers the engine's own component types and frame systems with a world.

namespace tn {

class World;

void installEngine(World& world);

}  // namespace tn
