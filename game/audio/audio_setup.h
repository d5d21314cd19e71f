#pragma once
// Registers the sound manager and sound settings components.

namespace tn {
class World;
}

namespace nest {

void installGameAudio(tn::World& world);

}  // namespace nest
