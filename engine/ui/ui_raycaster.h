#pragma once
// What interface element lies under a screen point, topmost first: images and texts that are
// enabled, on active objects, raycast targets, contain the point, and are not under a canvas
// group that lets the pointer through. Each hit has the element's DrawOrder, so they lie as
// they are drawn: overlay canvases above the world and among themselves by sortingOrder,
// world-space canvases among the sprites by sorting layer, order and depth, and within a canvas
// later objects in the hierarchy above earlier ones.

#include <cstdint>
#include <vector>

#include "engine/core/scene_list.h"
#include "engine/input/pointer_raycaster.h"

namespace tn {

class Graphic;

class UiRaycaster : public PointerRaycaster {
public:
    void raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) override;
    void raycastNear(World& world, Vec2 screen, float radius,
                     std::vector<PointerHit>& hits) override;
    // The screen position of an object inside a canvas (see tn::screenPosition).
    std::optional<Vec2> screenPosition(World& world, const SceneObject& object) override;

private:
    // A graphic with its object and the object's place; an object's later graphics first.
    struct Target {
        SceneObject* object;
        const Graphic* graphic;
        uint64_t place;
    };
    // The graphics in scene order, found again when the scene's shape changes.
    const std::vector<Target>& targets(World& world);
    // Drawn and hit at all now: active, a raycast target, visible, not let through by a group.
    static bool hittable(const Target& t);
    SceneList<Target> graphics_;
};

}  // namespace tn
