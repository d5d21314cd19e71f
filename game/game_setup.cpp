#include "game/game_setup.h"

#include "engine/core/world.h"
#include "game/audio/audio_setup.h"
#include "game/state/global_variables.h"

void installGame(tn::World& world) {
    installGameAudio(world);
    world.types().add<GlobalVariables>("GlobalVariables");
}
