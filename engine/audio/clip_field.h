#pragma once
// Lets component fields name a clip by resource path: "clip": "Audio/Click". null or an absent
// key leaves no clip; a missing or bad clip file is a load error.

#include "engine/audio/audio_system.h"
#include "engine/core/field_codec.h"

namespace tn {

template <>
struct FieldCodec<AudioClipRef> : ResourcePathCodec<AudioClipRef, loadClip> {
    static const char* typeName() { return "clip path"; }
};

}  // namespace tn
