#include "engine/physics/collider_bounds.h"

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/overlap.h"

namespace tn {

void ColliderBounds::refresh(const World& world) {
    if (structure_ == world.structureVersion() && geometry_ == world.geometryVersion()) return;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    world.allComponents(all_);
    entries_.clear();
    entries_.reserve(all_.size());
    for (Collider2D* c : all_) {
        Entry e{{-kInf, -kInf}, {kInf, kInf}, c};
        Vec2 min, max;
        if (c->worldBounds(min, max)) {
            e.min = min;
            e.max = max;
        }
        entries_.push_back(e);
    }
    // Computing the boxes brings world matrices up to date and writes nothing: the versions
    // are the ones the boxes are of.
    structure_ = world.structureVersion();
    geometry_ = world.geometryVersion();
}

void ColliderBounds::overlapPointAll(const World& world, Vec2 point, std::vector<Collider2D*>& out,
                                     LayerMask layers) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        tn::overlapPointAll(world, point, out, layers);  // no box can speak for such a point
        return;
    }
    refresh(world);
    out.clear();
    for (const Entry& e : entries_) {
        if (!(point.x >= e.min.x && point.x <= e.max.x && point.y >= e.min.y && point.y <= e.max.y))
            continue;
        Collider2D* c = e.collider;
        const SceneObject& o = c->object();
        if (o.activeInScene() && c->enabled() && layers.contains(o.layer()) &&
            c->overlapsPoint(point))
            out.push_back(c);
    }
}

}  // namespace tn
