#pragma once
// A renderer's sorting layer as a designer field: written as the layer's name
// ("sortingLayer": "Front"); a name the world's sorting layers do not know is a load error.

#include <string>

#include "engine/core/field_codec.h"

namespace tn {

struct SortingLayerId {
    std::string name = "Default";
    int rank = 0;  // the layer's position when the name was read; look the name up to be sure
};

template <>
struct FieldCodec<SortingLayerId> {
    static const char* typeName() { return "sorting layer name"; }
    static bool read(const nlohmann::json& j, SortingLayerId& out, BindContext& ctx,
                     std::string& err);
};

}  // namespace tn
