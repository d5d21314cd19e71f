/*
 * Lets the file overwrite a default-built InputSettings key by key, logs the errors gathered once
 * all keys were read, and adds the InputSystem whether or not there were any.
 */
#include "engine/input/input_setup.h"

#include "engine/core/settings_file.h"
#include "engine/core/world.h"

namespace tn {

void installInput(World& world) {
    InputSettings settings;
    SettingsFile file(world.resources(), "settings/input.json");
    file.number("dragThreshold", settings.dragThreshold, 0.f, "a number of pixels, 0 or more");
    file.flag("multiTouch", settings.multiTouch);
    file.number("touchTolerance", settings.touchTolerance, 0.f,
                "a number of CSS pixels, 0 or more");
    for (const std::string& error : file.finish())
        world.log().error(error);
    world.addSystem<InputSystem>(world, settings);
}

}  // namespace tn
