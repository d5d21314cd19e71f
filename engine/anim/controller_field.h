#pragma once
// Lets component fields name an animation controller by resource path:
// "controller": "Animations/Door". null leaves none; a missing or bad file is a load error.

#include "engine/anim/animator_controller.h"
#include "engine/core/field_codec.h"

namespace tn {

template <>
struct FieldCodec<AnimatorControllerRef> {
    static const char* typeName() { return "animation controller resource path"; }
    static bool read(const nlohmann::json& j, AnimatorControllerRef& out, BindContext& ctx,
                     std::string& err);
};

}  // namespace tn
