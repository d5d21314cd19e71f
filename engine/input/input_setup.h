#pragma once
// Adds the InputSystem with its settings from "settings/input.json":
//   {"dragThreshold": 10, "multiTouch": true}
// Both keys are optional. A bad file or value is logged as an error naming the file and the key,
// and the defaults stay.

#include <string>

#include "engine/input/input_system.h"

namespace tn {

class World;

// False with a message when the file exists but cannot be used; `settings` keeps what it had
// for every key that could not be read.
bool loadInputSettings(World& world, InputSettings& settings, std::string& error);

void installInput(World& world);

}  // namespace tn
