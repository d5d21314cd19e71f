#pragma once
// What a backend reports of a mouse or a touch, before any routing.

#include "engine/core/math.h"

namespace tn {

// Cancelled: the pointer is gone without a release of its own (the system took the touch away,
// the window lost focus mid-drag).
enum class PointerPhase { Pressed, Moved, Released, Cancelled };

// A mouse (or a pen) points exactly; a fingertip covers more than a point, so what lies near a
// touch that hits nothing can take it (InputSystem).
enum class PointerKind { Mouse, Touch };

struct RawPointerEvent {
    int pointerId = 0;  // the mouse, or one finger for as long as it touches
    PointerPhase phase = PointerPhase::Moved;
    Vec2 position;  // screen pixels, origin bottom-left
    PointerKind kind = PointerKind::Mouse;
};

}  // namespace tn
