#pragma once
// Registers the room's components so scenes and templates can name them.

namespace tn {
class World;
}

namespace nest {

void installRoom(tn::World& world);

}  // namespace nest
