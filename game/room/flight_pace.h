#pragma once
// How fast a thing or a tool flies to where it goes (its place, its spot, its bay): every
// 0.02 s it covers a share of what is left of the way, so the motion eases out. Ten steps
// usually; four with the player's reduced motion.

namespace nest {

// The share of the way that is left covered per step: 0.1, or 0.25 with reduced motion.
float FlightStep();

}  // namespace nest
