#pragma once
// The player's larger touch: while the option is on, a fingertip that misses reaches twice as
// far for the nearest thing, on every screen. The option is read at each touch, so switching
// it on the settings pop-up takes effect at once. The mouse still hits exactly.

namespace tn {
class World;
}

namespace nest {

// How many times the usual touch tolerance a fingertip reaches with the option on.
inline constexpr float kLargerTouchFactor = 2.f;

// Hooks the option into the world's input. After the engine's input and the player's options.
void installLargerTouch(tn::World& world);

}  // namespace nest
