#pragma once
// What interface element lies under a screen point, topmost first: images and texts that are
// enabled, on active objects, raycast targets, contain the point, and are not under a canvas
// group that lets the pointer through. Overlay canvases lie above world-space ones; among overlay
// canvases the higher sortingOrder is above, among world-space ones the later sorting layer and
// then the higher order; within a canvas later objects in the hierarchy lie above earlier ones.

#include "engine/input/pointer_raycaster.h"

namespace tn {

class UiRaycaster : public PointerRaycaster {
public:
    void raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) override;
    // The screen position of an object inside a canvas (see tn::screenPosition).
    std::optional<Vec2> screenPosition(World& world, const SceneObject& object) override;
};

}  // namespace tn
