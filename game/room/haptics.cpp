/*
 * Turns two room events into vibration patterns and sends both through one check, pulse, which
 * stays silent when the world has no player options or the Vibration option is off.
 */
#include "game/room/haptics.h"

#include <vector>

#include "engine/core/world.h"
#include "game/state/player_options.h"

namespace nest {

namespace {

void pulse(tn::World& world, const std::vector<int>& pattern) {
    const PlayerOptions* options = PlayerOptions::of(world);
    if (options && options->isOn(PlayerOption::Vibration)) world.platform().vibrate(pattern);
}

}  // namespace

void Haptics::TaskDone(tn::World& world) {
    static const std::vector<int> kTask = {25};
    pulse(world, kTask);
}

void Haptics::WrongDrop(tn::World& world) {
    static const std::vector<int> kWrong = {40, 70, 40};
    pulse(world, kWrong);
}

}  // namespace nest
