#pragma once
// What lies under a screen point, top first. The interface canvas and the 2D physics world each
// provide one; the input router asks the interface first, because it lies above the world.

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tn {

class World;
class SceneObject;

struct PointerHit {
    SceneObject* object = nullptr;  // where the search for a handler starts (then its parents)
};

class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // Appends the hits under `screen` (pixels, origin bottom-left), topmost first. A blocker
    // (a blocking canvas group, a raycast-target image) is a hit like any other: when nothing
    // on it or above it handles the event, the event is swallowed there.
    virtual void raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) = 0;
    // Where a player would touch `object` on the screen (pixels), for scripted input and
    // recordings; nothing when this raycaster does not place that object (the interface canvas
    // answers for its own elements, the world for objects under the main camera).
    virtual std::optional<Vec2> screenPosition(World& /*world*/, const SceneObject& /*object*/) {
        return std::nullopt;
    }
};

}  // namespace tn
