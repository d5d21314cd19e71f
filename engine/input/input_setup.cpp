#include "engine/input/input_setup.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace tn {

namespace {
constexpr const char* kSettingsFile = "settings/input.json";
}  // namespace

bool loadInputSettings(World& world, InputSettings& settings, std::string& error) {
    if (!world.resources().exists(kSettingsFile)) return true;
    const nlohmann::json* doc = world.resources().load(kSettingsFile, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        error = std::string(kSettingsFile) + ": expected an object";
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : doc->items()) {
        if (key == "dragThreshold") {
            if (value.is_number() && value.get<double>() >= 0.0)
                settings.dragThreshold = value.get<float>();
            else
                error = std::string(kSettingsFile) +
                        ": \"dragThreshold\" must be a number of pixels, 0 or more",
                ok = false;
        } else if (key == "multiTouch") {
            if (value.is_boolean())
                settings.multiTouch = value.get<bool>();
            else
                error = std::string(kSettingsFile) + ": \"multiTouch\" must be true or false",
                ok = false;
        } else {
            error = std::string(kSettingsFile) + ": unknown key \"" + key + "\"";
            ok = false;
        }
    }
    return ok;
}

void installInput(World& world) {
    InputSettings settings;
    std::string error;
    if (!loadInputSettings(world, settings, error)) world.log().error(error);
    world.addSystem<InputSystem>(world, settings);
}

}  // namespace tn
