#pragma once
// Registers the particle system type ("ParticleSystem") with a world.

namespace tn {

class World;

void installParticles(World& world);

}  // namespace tn
