#pragma once
// What lies under a screen point. The interface canvas and the 2D physics world each provide
// one; the input router gathers the hits of all of them and takes the one drawn last, by the
// render list's own DrawOrder, so an overlay canvas lies above the world and a world-space
// canvas lies among the sprites exactly as it is drawn.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace tn {

class World;
class SceneObject;

struct PointerHit {
    SceneObject* object = nullptr;  // where the search for a handler starts (then its parents)
    DrawOrder order;                // of what is drawn there, the sequence included
    float distance = 0.f;           // pixels from the point to its edge; 0 for a hit under it
};

class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // Appends the hits under `screen` (pixels, origin bottom-left), topmost first, each with
    // the draw order of what is drawn there (its sequence numbered by visitInSceneOrder). A
    // blocker (a blocking canvas group, a raycast-target image) is a hit like any other: when
    // nothing on it or above it handles the event, the event is swallowed there.
    virtual void raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) = 0;
    // Appends what lies near `screen` but not under it: each thing whose edge is at most
    // `radius` pixels away, with that distance and its draw order (the sequence its place in
    // the scene), in no particular order. For a fingertip that missed (InputSystem).
    virtual void raycastNear(World& /*world*/, Vec2 /*screen*/, float /*radius*/,
                             std::vector<PointerHit>& /*hits*/) {}
    // Where a player would touch `object` on the screen (pixels), for scripted input and
    // recordings; nothing when this raycaster does not place that object (the interface canvas
    // answers for its own elements, the world for objects under the main camera).
    virtual std::optional<Vec2> screenPosition(World& /*world*/, const SceneObject& /*object*/) {
        return std::nullopt;
    }
};

// For raycasters: sets the sequence of hits[first...] from their objects' places in the scene
// (one walk of it, only when there is more than one), then sorts them topmost first.
void orderHits(World& world, std::vector<PointerHit>& hits, size_t first = 0);
// True when `a` is drawn over `b`.
inline bool drawnOver(const PointerHit& a, const PointerHit& b) {
    return drawsBefore(b.order, a.order);
}

}  // namespace tn
