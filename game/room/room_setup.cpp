/*
 * Ties nine component classes to the type names that scene data uses, as in {"type": "ToolTip"}.
 * The string is what the data must match, so a class can be renamed freely as long as its string
 * here stays the same.
 */
#include "game/room/room_setup.h"

#include "engine/core/world.h"
#include "game/room/cleaning_tool.h"
#include "game/room/game_timer.h"
#include "game/room/glow.h"
#include "game/room/item.h"
#include "game/room/particles_controller.h"
#include "game/room/room_scene.h"
#include "game/room/tap_to_place.h"
#include "game/room/tool_tip.h"
#include "game/room/tutorial.h"

namespace nest {

void installRoom(tn::World& world) {
    world.types().add<Item>("Item");
    world.types().add<CleaningTool>("CleaningTool");
    world.types().add<Glow>("Glow");
    world.types().add<ParticlesController>("ParticlesController");
    world.types().add<RoomScene>("RoomScene");
    world.types().add<GameTimer>("GameTimer");
    world.types().add<Tutorial>("Tutorial");
    world.types().add<ToolTip>("ToolTip");
    world.types().add<TapToPlace>("TapToPlace");
}

}  // namespace nest
