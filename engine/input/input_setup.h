#pragma once
// Adds the InputSystem with its settings from "settings/input.json":
//   {"dragThreshold": 10, "multiTouch": true}
// Both keys are optional. A bad file or value is logged as an error naming the file and the key,
// and the defaults stay.

#include "engine/input/input_system.h"

namespace tn {

class World;

void installInput(World& world);

}  // namespace tn
