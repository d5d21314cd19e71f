#include "game/game_setup.h"

#include "engine/core/world.h"
#include "game/state/global_variables.h"

void installGame(tn::World& world) {
    world.types().add<GlobalVariables>("GlobalVariables");
}
