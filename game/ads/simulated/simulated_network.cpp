/*
 * Turns the fill setting into a result and delay for one load; only the random fill takes a draw,
 * so the others leave the seeded sequence untouched.
 */
#include "game/ads/simulated/simulated_network.h"

namespace nest {

SimulatedNetwork::LoadOutcome SimulatedNetwork::nextLoad() const {
    switch (settings.fill) {
        case AdFill::Fill:
            return {true, 0.0};
        case AdFill::Fail:
            return {false, 0.0};
        case AdFill::Slow:
            return {true, settings.loadSeconds};
        case AdFill::Random:
            return {draw_.value() < settings.fillChance, 0.0};
    }
    return {true, 0.0};
}

}  // namespace nest
