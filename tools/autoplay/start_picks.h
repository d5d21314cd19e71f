#pragma once
// How large a target each thing of the room in play gets at every start anchor its record may
// draw, beside every start its neighbours may draw. The room places a thing at one of its start
// anchors at random; this tries them all without starting the room again: for each round r, every
// thing with several starts stands at its r-th (or, with fewer starts, at r modulo their count),
// all targets are measured, then each of those things in turn is moved to each of its other
// starts and measured there. A neighbour narrows a thing by the part of it the neighbour's own
// collider takes, so every pairing of two things' starts is met in some round. The room is left
// as it was found.

#include <functional>
#include <string>
#include <vector>

#include "tools/autoplay/touch_targets.h"

namespace tn {
class World;
}

namespace tn::autoplay {

struct StartPickTarget {
    TouchTarget target;  // a thing, tool or button; CSS pixels
    std::string anchor;  // the thing's start anchor; empty for a tool, a button or a fixed thing
};

// The smallest target found for each thing at each of its start anchors, and for each tool,
// button and thing with a single start over every layout tried; in the room's order.
std::vector<StartPickTarget> measureEveryStartPick(World& world, int room);

// Stands the room's things at their starts in rounds, as above (in round r each thing with
// several starts at its r-th, r modulo their count), and calls `visit` once a round; every start
// of every thing is met in some round. The room is left as it was found.
void forEachStartRound(World& world, const std::function<void()>& visit);

}  // namespace tn::autoplay
