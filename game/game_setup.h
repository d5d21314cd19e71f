#pragma once
// Registers the game's component types with a world, so scenes and templates can name them.

namespace tn {
class World;
}

void installGame(tn::World& world);
