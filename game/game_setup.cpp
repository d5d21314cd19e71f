/*
 * Hands the world to the installers of sound, room, interface and ads, then adds PlayerOptions and
 * the larger touch. Two state components are registered last, under the names that scenes must use
 * for them.
 */
#include "game/game_setup.h"

#include "engine/core/world.h"
#include "game/ads/ads_setup.h"
#include "game/audio/audio_setup.h"
#include "game/room/room_setup.h"
#include "game/state/global_variables.h"
#include "game/state/player_options.h"
#include "game/ui/larger_touch.h"
#include "game/ui/ui_setup.h"
#include "game/util/fps_counter.h"

namespace nest {

void installGame(tn::World& world) {
    installGameAudio(world);
    installRoom(world);
    installGameUi(world);
    installGameAds(world);
    world.addSystem<PlayerOptions>(world);
    installLargerTouch(world);
    world.types().add<GlobalVariables>("GlobalVariables");
    world.types().add<FPS_Counter>("FPS_Counter");
}

}  // namespace nest
