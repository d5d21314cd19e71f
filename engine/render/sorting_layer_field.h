#pragma once
// A renderer's sorting layer as a designer field: written as the layer's name
// ("sortingLayer": "Front"); a name the world's sorting layers do not know is a load error.

#include <cstdint>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/render/sorting_layers.h"

namespace tn {

struct SortingLayerId {
    std::string name = "Default";
    int rank = 0;  // the layer's position when the name was read; look the name up to be sure

    // The layer's position in `layers` now, -1 when they have no layer of this name. Found by
    // name once per version of the layer list, then remembered: no string compare per frame.
    int rankIn(const SortingLayers& layers) const {
        if (seenLayers_ != &layers || seenVersion_ != layers.version()) {
            seenRank_ = layers.rank(name);
            seenLayers_ = &layers;
            seenVersion_ = layers.version();
        }
        return seenRank_;
    }
    // Names another layer (the remembered rank is looked for again).
    void rename(std::string newName, int newRank) {
        name = std::move(newName);
        rank = newRank;
        seenLayers_ = nullptr;
    }

private:
    mutable const SortingLayers* seenLayers_ = nullptr;
    mutable uint64_t seenVersion_ = 0;
    mutable int seenRank_ = -1;
};

template <>
struct FieldCodec<SortingLayerId> {
    static const char* typeName() { return "sorting layer name"; }
    static bool read(const nlohmann::json& j, SortingLayerId& out, BindContext& ctx,
                     std::string& err);
};

}  // namespace tn
