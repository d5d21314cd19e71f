#include "engine/input/collider_raycaster.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/overlap.h"
#include "engine/render/camera.h"
#include "engine/render/layered_renderer.h"

namespace tn {

namespace {

struct Candidate {
    SceneObject* object;
    int layerRank;
    int order;
    float z;
    size_t created;
};

bool onTop(const Candidate& a, const Candidate& b) {
    if (a.layerRank != b.layerRank) return a.layerRank > b.layerRank;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.created > b.created;
}

}  // namespace

void ColliderRaycaster::raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) {
    const Vec2 point = mainWorldToScreen(world).inverse().apply(Vec3{screen.x, screen.y, 0.f}).xy();
    const std::vector<Collider2D*> found = overlapPointAll(world, point);
    std::vector<Candidate> candidates;
    candidates.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        SceneObject& o = found[i]->object();
        const LayeredRenderer* r = o.get<LayeredRenderer>();
        candidates.push_back(
            {&o, r ? r->sortingLayerRank() : 0, r ? r->sortingOrder : 0, o.position().z, i});
    }
    std::stable_sort(candidates.begin(), candidates.end(), onTop);
    for (const Candidate& c : candidates)
        hits.push_back({c.object});
}

std::optional<Vec2> ColliderRaycaster::screenPosition(World& world, const SceneObject& object) {
    return mainWorldToScreen(world).apply(object.position()).xy();
}

}  // namespace tn
