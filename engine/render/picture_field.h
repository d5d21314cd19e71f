#pragma once
// Lets component fields name a picture by resource path: "picture": "Pictures/Star". null leaves
// no picture; a missing or bad picture file is a load error.

#include "engine/core/field_codec.h"
#include "engine/render/picture.h"

namespace tn {

template <>
struct FieldCodec<PictureRef> {
    static const char* typeName() { return "picture resource path"; }
    static bool read(const nlohmann::json& j, PictureRef& out, BindContext& ctx, std::string& err);
};

}  // namespace tn
