#include "engine/engine_setup.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace tn {

void installEngine(World& world) {
    installAudio(world);
    installRendering(world);
}

}  // namespace tn
