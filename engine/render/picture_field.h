#pragma once
// Lets component fields name a picture by resource path: "picture": "Pictures/Star". null leaves
// no picture; a missing or bad picture file is a load error.

#include "engine/core/field_codec.h"
#include "engine/render/picture_library.h"

namespace tn {

template <>
struct FieldCodec<PictureRef> : ResourcePathCodec<PictureRef, loadPicture> {
    static const char* typeName() { return "picture path"; }
};

}  // namespace tn
