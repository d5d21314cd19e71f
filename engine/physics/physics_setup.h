#pragma once
// Registers the collider types ("BoxCollider2D", "CircleCollider2D") and the physics layers
// (physics_layers.h) with a world.

namespace tn {

class World;

void installPhysics(World& world);

}  // namespace tn
