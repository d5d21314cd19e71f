/*
 * Asks for the option at every call, so a change counts from the next one.
 */
#include "game/room/flight_pace.h"

#include "game/state/player_options.h"

namespace nest {

float FlightStep() {
    constexpr float kUsual = 0.1f;
    constexpr float kReduced = 0.25f;
    return PlayerOptions::On(PlayerOption::ReducedMotion) ? kReduced : kUsual;
}

}  // namespace nest
