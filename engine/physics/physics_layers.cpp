/*
 * Keeps the layer names as a list whose positions are the layer indices, and fills it from the
 * settings file at install time. Objects read later turn their "layer" text into an index through
 * the key handler registered here.
 */
#include "engine/physics/physics_layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/settings_file.h"
#include "engine/core/world.h"

namespace tn {

// Linear search; if a name occurs twice the lower index wins.
int PhysicsLayers::index(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& PhysicsLayers::name(int index) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return index >= 0 && static_cast<size_t>(index) < names_.size() ? names_[index] : kNone;
}

const PhysicsLayers& PhysicsLayers::of(const World& world) {
    // Stands in for a world that has no PhysicsLayers system, so callers need no null check.
    static const PhysicsLayers kOnlyDefault;
    const PhysicsLayers* layers = world.system<PhysicsLayers>();
    return layers ? *layers : kOnlyDefault;
}

void installPhysicsLayers(World& world) {
    PhysicsLayers& layers = world.addSystem<PhysicsLayers>();
    std::vector<std::string> names = layers.names();
    SettingsFile file(world.resources(), "settings/physics_layers.json");
    file.names("layers", names, "Default", true);
    for (const std::string& error : file.finish())
        world.log().error(error);
    layers.set(std::move(names));

    // The handler holds a reference to the system, not a copy of the names, so it sees later calls
    // to set(). An empty string returned means success; other text is the error.
    world.types().addObjectKey("layer", [&layers](const nlohmann::json& v, SceneObject& o) {
        const int index = v.is_string() ? layers.index(v.get<std::string>()) : -1;
        if (index < 0) return "must name a physics layer, got " + v.dump();
        o.setLayer(index);
        return std::string();
    });
}

}  // namespace tn
