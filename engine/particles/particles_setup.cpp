/*
 * Makes ParticleSystem known to the world's type registry under its data name.
 */
#include "engine/particles/particles_setup.h"

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace tn {

void installParticles(World& world) {
    world.types().add<ParticleSystem>("ParticleSystem");
}

}  // namespace tn
