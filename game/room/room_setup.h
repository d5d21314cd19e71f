#pragma once
// Registers the room's components so scenes and templates can name them.

namespace tn {
class World;
}

void installRoom(tn::World& world);
