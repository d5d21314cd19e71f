#pragma once
// Lets component fields name an animation controller by resource path:
// "controller": "Animations/Door". null leaves none; a missing or bad file is a load error.

#include "engine/anim/animator_controller.h"
#include "engine/core/field_codec.h"

namespace tn {

template <>
struct FieldCodec<AnimatorControllerRef>
    : ResourcePathCodec<AnimatorControllerRef, loadAnimatorController> {
    static const char* typeName() { return "controller path"; }
};

}  // namespace tn
