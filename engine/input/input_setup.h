#pragma once
// Adds the InputSystem with its settings from "settings/input.json":
//   {"dragThreshold": 10, "multiTouch": true, "touchTolerance": 22}
// Every key is optional (dragThreshold in screen pixels, touchTolerance in CSS pixels). A bad file
// or value is logged as an error naming the file and the key, and the defaults stay.

#include "engine/input/input_system.h"

namespace tn {

class World;

void installInput(World& world);

}  // namespace tn
