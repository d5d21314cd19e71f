#pragma once
// The named physics layers of "settings/physics_layers.json", by index:
//   {"layers": ["Default", "Water", "Pickups"]}
// Index 0 is "Default", the layer every object starts on; objects name theirs in data with
// "layer": "Water". A bad file is an error naming it, and only "Default" is left.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"

namespace tn {

class World;

class PhysicsLayers : public WorldSystem {
public:
    int index(std::string_view name) const;    // -1 when unknown
    const std::string& name(int index) const;  // empty when unknown
    const std::vector<std::string>& names() const { return names_; }
    void set(std::vector<std::string> names) { names_ = std::move(names); }

    // The world's layers (installPhysics adds them).
    static const PhysicsLayers& of(const World& world);

private:
    std::vector<std::string> names_{"Default"};
};

// Adds the world's PhysicsLayers from data and the objects' "layer" key.
void installPhysicsLayers(World& world);

}  // namespace tn
