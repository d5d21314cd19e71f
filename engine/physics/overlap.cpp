/*
 * Answers overlap queries by scanning the world's colliders in full, with no spatial index, so the
 * cost grows with their number. Each query checks the enabled flag and the layer before the shape
 * test, which has to work out world transforms.
 */
#include "engine/physics/overlap.h"

#include "engine/core/world.h"

namespace tn {

namespace {

template <class Test>
std::vector<Collider2D*> collect(const World& world, LayerMask layers, Test test) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : world.findComponents<Collider2D>())
        if (c->enabled() && layers.contains(c->object().layer()) && test(*c)) out.push_back(c);
    return out;
}

}  // namespace

std::vector<Collider2D*> overlapCircleAll(const World& world, Vec2 centre, float radius,
                                          LayerMask layers) {
    return collect(world, layers,
                   [&](const Collider2D& c) { return c.overlapsCircle(centre, radius); });
}

// Convenience form that fills a new vector through the overload below, so both give the same
// results.
std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point, LayerMask layers) {
    std::vector<Collider2D*> out;
    overlapPointAll(world, point, out, layers);
    return out;
}

void overlapPointAll(const World& world, Vec2 point, std::vector<Collider2D*>& out,
                     LayerMask layers) {
    // All colliders are gathered into out first and the misses then erased in place, which reuses
    // the caller's capacity and keeps the order of the hits.
    world.findComponents(out);
    std::erase_if(out, [&](const Collider2D* c) {
        return !(c->enabled() && layers.contains(c->object().layer()) && c->overlapsPoint(point));
    });
}

Collider2D* overlapPoint(const World& world, Vec2 point, LayerMask layers) {
    // Returns at the first hit, so no shape test runs on later colliders.
    for (Collider2D* c : world.findComponents<Collider2D>())
        if (c->enabled() && layers.contains(c->object().layer()) && c->overlapsPoint(point))
            return c;
    return nullptr;
}

}  // namespace tn
