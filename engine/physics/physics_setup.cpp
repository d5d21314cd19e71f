/*
 * Installs the physics layers, then registers the collider types. The two shapes name Collider2D
 * as their base, since their own describe functions list only the size and the radius, not the
 * shared offset.
 */
#include "engine/physics/physics_setup.h"

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"

namespace tn {

void installPhysics(World& world) {
    installPhysicsLayers(world);
    world.types().add<Collider2D>("Collider2D");
    world.types().add<BoxCollider2D, Collider2D>("BoxCollider2D");
    world.types().add<CircleCollider2D, Collider2D>("CircleCollider2D");
}

}  // namespace tn
