#pragma once
// Which things of the room in play a player cannot see whole at the room's start: a thing
// whose picture runs past the screen's edge, or lies partly under the interface drawn over the
// room (the HUD's counters and buttons, the tool bar, the bin). Each thing is looked at on every
// start anchor its record may draw. For `tidynest --autoplay --screen-fit` and the tests.

#include <string>
#include <vector>

namespace tn {
class World;
}

namespace tn::autoplay {

struct CutThing {
    int room = 0;
    std::string name;    // the thing
    std::string anchor;  // the start it stood on
    std::string why;     // "past the bottom edge by 12 CSS px", "under HUD/Timer by 8x20 CSS px"
};

// Every thing of the room at every start it may draw that is not whole in view, in the room's
// order, each cut once per start. The room is left as it was found.
std::vector<CutThing> findCutThings(World& world, int room);

// "room 6's Puppy at A31: past the bottom edge by 12 CSS px".
std::string describe(const CutThing& cut);

}  // namespace tn::autoplay
