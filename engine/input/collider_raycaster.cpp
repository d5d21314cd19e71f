/*
 * Turns the screen point into a world point through the inverse of the main camera's transform,
 * gathers the colliders there and leaves their sorting to orderHits.
 */
#include "engine/input/collider_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/overlap.h"
#include "engine/render/camera.h"
#include "engine/render/layered_renderer.h"

namespace tn {

void ColliderRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    const Vec2 point = mainWorldToScreen(world).inverse().apply(Vec3{screen.x, screen.y, 0.f}).xy();
    // Hits already in the vector belong to the caller, so only those appended from here on are
    // sorted.
    const size_t first = hits.size();
    overlapPointAll(world, point, found_);
    for (Collider2D* c : found_) {
        SceneObject& o = c->object();
        hits.push_back({&o, LayeredRenderer::drawOrderOf(o)});
    }
    orderHits(world, hits, first);
}

std::optional<Vec2> ColliderRaycaster::screenPosition(World& world, const SceneObject& object) {
    return mainWorldToScreen(world).apply(object.position()).xy();
}

}  // namespace tn
