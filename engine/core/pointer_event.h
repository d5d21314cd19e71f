#pragma once
// What a pointer handler learns about the pointer.

#include <cstdint>

#include "engine/core/math.h"

namespace tn {

enum class PointerEventKind : uint32_t {
    Tap = 1u << 0,
    Down = 1u << 1,
    Up = 1u << 2,
    Exit = 1u << 3,
    BeginDrag = 1u << 4,
    Drag = 1u << 5,
    EndDrag = 1u << 6,
};
using PointerMask = uint32_t;

constexpr PointerMask operator|(PointerEventKind a, PointerEventKind b) {
    return static_cast<PointerMask>(a) | static_cast<PointerMask>(b);
}
constexpr PointerMask operator|(PointerMask a, PointerEventKind b) {
    return a | static_cast<PointerMask>(b);
}
constexpr bool handles(PointerMask mask, PointerEventKind k) {
    return (mask & static_cast<PointerMask>(k)) != 0;
}

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;           // screen pixels, origin bottom-left
    Vec2 pressPosition;      // where the press began
    Vec2 delta;              // movement since the last event of this pointer
    bool cancelled = false;  // sent because the pointer was cancelled (see InputSystem)
};

}  // namespace tn
