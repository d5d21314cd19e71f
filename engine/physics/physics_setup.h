#pragma once
// Registers the collider types ("BoxCollider2D", "CircleCollider2D") with a world.

namespace tn {

class World;

void installPhysics(World& world);

}  // namespace tn
