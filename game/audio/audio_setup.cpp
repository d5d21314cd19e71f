/*
 * Adds both sound component classes to the given world's type table, each under its own class
 * name.
 */
#include "game/audio/audio_setup.h"

#include "engine/core/world.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_settings.h"

namespace nest {

void installGameAudio(tn::World& world) {
    world.types().add<SoundManager>("SoundManager");
    world.types().add<SoundSettings>("SoundSettings");
}

}  // namespace nest
