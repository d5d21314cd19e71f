#pragma once
// What a backend reports of a mouse or a touch, before any routing.

#include "engine/core/math.h"

namespace tn {

// Cancelled: the pointer is gone without a release of its own (the system took the touch away,
// the window lost focus mid-drag).
enum class PointerPhase { Pressed, Moved, Released, Cancelled };

struct RawPointerEvent {
    int pointerId = 0;  // the mouse, or one finger for as long as it touches
    PointerPhase phase = PointerPhase::Moved;
    Vec2 position;  // screen pixels, origin bottom-left
};

}  // namespace tn
