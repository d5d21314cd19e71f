#pragma once
// Registers the sound manager and sound settings components.

namespace tn {
class World;
}

void installGameAudio(tn::World& world);
