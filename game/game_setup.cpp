#include "game/game_setup.h"

#include "engine/core/world.h"

void installGame(tn::World& /*world*/) {}
