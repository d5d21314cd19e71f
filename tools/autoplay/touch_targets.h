#pragma once
// How large a target each thing a finger can take in a room has on the screen now: every open
// task that answers taps or drags, every cleaning tool and every button, measured through the
// input's own routing for a touch (the touch tolerance and the neighbours included), across
// and up and down through the thing's middle, counting only what lies on the screen. For
// `tidynest --autoplay --touch-targets`.

#include <string>
#include <vector>

namespace tn {
class SceneObject;
class World;
}  // namespace tn

namespace tn::autoplay {

struct TouchTarget {
    int room = 0;
    std::string name;
    float width = 0.f, height = 0.f;       // CSS pixels
    const SceneObject* subject = nullptr;  // the thing, tool or button, while the room stands
};

// The room's things, tools and buttons as they are now.
std::vector<TouchTarget> measureTouchTargets(World& world, int room);

// One thing or tool with a collider, measured through the collider's middle as it is now.
TouchTarget measureTouchTarget(World& world, const SceneObject& subject, int room);

// "touch targets on a 6.1-inch 915x412 screen: 280 of 290 at least 44x44 CSS px (96.6 %); the
// smallest room 3's Knife_A, 30x52 CSS px (4.6 mm)". `mmPerCssPixel` places the screen.
std::string touchTargetSummary(const std::vector<TouchTarget>& targets, float mmPerCssPixel,
                               const std::string& screen);

}  // namespace tn::autoplay
