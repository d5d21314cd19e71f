#pragma once
// What a backend reports of a mouse or a touch, before any routing.

#include "engine/core/math.h"

namespace tn {

enum class PointerPhase { Pressed, Moved, Released };

struct RawPointerEvent {
    int pointerId = 0;  // the mouse, or one finger for as long as it touches
    PointerPhase phase = PointerPhase::Moved;
    Vec2 position;  // screen pixels, origin bottom-left
};

}  // namespace tn
