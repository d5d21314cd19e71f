#pragma once
// A set of physics layers for queries, built from the layer names of
// "settings/physics_layers.json" (index 0 is "Default").

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tn {

class World;

class LayerMask {
public:
    static constexpr int kMaxLayers = 64;

    constexpr LayerMask() = default;
    static constexpr LayerMask everything() { return LayerMask(~uint64_t{0}); }
    static constexpr LayerMask fromBits(uint64_t bits) { return LayerMask(bits); }
    // The named layers; a name the world does not know adds nothing and is logged as an error.
    static LayerMask named(World& world, std::initializer_list<std::string_view> names);
    static LayerMask named(World& world, std::string_view name) { return named(world, {name}); }

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kMaxLayers && (bits_ >> layer & 1u) != 0;
    }
    constexpr LayerMask with(int layer) const {
        return layer >= 0 && layer < kMaxLayers ? LayerMask(bits_ | uint64_t{1} << layer) : *this;
    }
    constexpr uint64_t bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }

private:
    constexpr explicit LayerMask(uint64_t bits) : bits_(bits) {}
    uint64_t bits_ = 0;
};

}  // namespace tn
