#include "engine/engine_setup.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace tn {

void installEngine(World& world) {
    installAudio(world);
}

}  // namespace tn
