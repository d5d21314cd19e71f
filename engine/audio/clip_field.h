#pragma once
// Lets component fields name a clip by resource path: "clip": "Audio/ButtonClick". null or an
// absent key leaves no clip.

#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"

namespace tn {

template <>
struct FieldCodec<AudioClipRef> {
    static const char* typeName() { return "clip resource path"; }
    static bool read(const nlohmann::json& j, AudioClipRef& out, BindContext& ctx,
                     std::string& err);
};

}  // namespace tn
