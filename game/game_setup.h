#pragma once
// The game's part of an application's start: registers the game's component types with a
// world, so scenes and templates can name them. An application hands it to the host
// (HostConfig::install, HeadlessOptions::install); the host itself knows nothing of the game.

namespace tn {
class World;
}

namespace nest {

void installGame(tn::World& world);

}  // namespace nest
