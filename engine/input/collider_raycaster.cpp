/*
 * Carries a screen point back into the world through the inverse camera transform and tests
 * colliders there. The exact test asks the collider boxes and leaves its hits sorted, while the
 * near test walks the colliders one by one and leaves its own unsorted. Both fill the same scratch
 * vector, so one must not run inside the other.
 */
#include "engine/input/collider_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/overlap.h"
#include "engine/render/camera.h"
#include "engine/render/layered_renderer.h"

namespace tn {

void ColliderRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    const Vec2 point = mainWorldToScreen(world).inverse().apply(Vec3{screen.x, screen.y, 0.f}).xy();
    const size_t first = hits.size();
    bounds_.overlapPointAll(world, point, found_);
    for (Collider2D* c : found_) {
        SceneObject& o = c->object();
        hits.push_back({&o, LayeredRenderer::drawOrderOf(o)});
    }
    orderHits(world, hits, first);
}

void ColliderRaycaster::raycastNear(World& world, Vec2 screen, float radius,
                                    std::vector<PointerHit>& hits) {
    const Affine toScreen = mainWorldToScreen(world);
    const float pixelsPerUnit = std::fabs(toScreen.scale().y);
    if (!(pixelsPerUnit > 0.f)) return;
    const Vec2 point = toScreen.inverse().apply(Vec3{screen.x, screen.y, 0.f}).xy();
    world.findComponents(found_);
    for (Collider2D* c : found_) {
        if (!c->enabled()) continue;
        const float d = c->distanceTo(point) * pixelsPerUnit;
        // Distance 0 is a direct hit, left to raycast. At 40 pixels per unit, 0.5 units are 20
        // pixels and pass a radius of 22.
        if (!(d > 0.f) || d > radius) continue;
        SceneObject& o = c->object();
        DrawOrder order = LayeredRenderer::drawOrderOf(o);
        order.sequence = world.placeOf(o);
        hits.push_back({&o, order, d});
    }
}

std::optional<Vec2> ColliderRaycaster::screenPosition(World& world, const SceneObject& object) {
    return mainWorldToScreen(world).apply(object.position()).xy();
}

}  // namespace tn
