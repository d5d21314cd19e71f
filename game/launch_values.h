#pragma once
// The launch values of every static the game keeps (the progress of the run, the shared play
// flags, the room tables, the singletons' instances): one call puts them all where a fresh
// launch has them. The game's executables call it first thing, before a host is made, and
// the tests call it around every test that touches the game; nothing else gives the statics
// their values, so a class whose statics are not listed here does not start right in the
// game either.

namespace nest {

void resetLaunchValues();

}  // namespace nest
