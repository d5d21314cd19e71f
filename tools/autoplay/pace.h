#pragma once
// How fast the autoplay bot plays, from "settings/autoplay.json" (every key optional):
//   {"thinkSeconds": 0.35, "pointerSpeed": 1500, "tapSeconds": 0.08}
// thinkSeconds: the pause before each gesture, while a player looks for the next thing;
// pointerSpeed: how fast a dragging finger moves, in screen pixels per second;
// tapSeconds: how long a tap holds the screen.

#include <string>
#include <vector>

namespace tn {
class Resources;
}

namespace tn::autoplay {

struct Pace {
    float thinkSeconds = 0.35f;
    float pointerSpeed = 1500.f;
    float tapSeconds = 0.08f;
};

// The pace the settings file gives; `errors` gets one line per bad key (its default is kept).
Pace readPace(Resources& resources, std::vector<std::string>& errors);

}  // namespace tn::autoplay
