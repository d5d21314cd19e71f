#include "game/ui/larger_touch.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/state/player_options.h"

namespace nest {

void installLargerTouch(tn::World& world) {
    tn::InputSystem* input = world.system<tn::InputSystem>();
    if (!input) return;
    // The input system belongs to the world, so the world outlives the factor.
    input->setTouchToleranceFactor([&world] {
        const PlayerOptions* options = PlayerOptions::of(world);
        return options && options->isOn(PlayerOption::LargerTouch) ? kLargerTouchFactor : 1.f;
    });
}

}  // namespace nest
