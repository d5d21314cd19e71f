#pragma once
// The game's static state lives for the whole test process. A test that touches it starts from
// what a fresh launch has, so no test sees another's leftovers or depends on running first.

#include "game/launch_values.h"

namespace tn::test {

inline void resetGameStatics() {
    nest::resetLaunchValues();
}

}  // namespace tn::test
