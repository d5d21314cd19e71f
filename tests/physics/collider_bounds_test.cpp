// Point queries through the colliders' kept world boxes find exactly what testing every
// collider finds, in the same order, while the scene moves, reshapes, hides and changes.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/collider_bounds.h"
#include "engine/physics/overlap.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

class ColliderBoundsTest : public ::testing::Test {
protected:
    ColliderBoundsTest() : backend(testOptions(testData("physics"))), rng(7) {}
    World& world() { return backend.world(); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool chance(float p) { return uniform(0.f, 1.f) < p; }

    // A scale now and then squashed flat, mirrored or very thin.
    Vec3 someScale() {
        const auto axis = [&] {
            if (chance(0.08f)) return 0.f;
            if (chance(0.08f)) return uniform(1e-6f, 1e-3f);
            return uniform(0.2f, 3.f) * (chance(0.2f) ? -1.f : 1.f);
        };
        return {axis(), axis(), 1.f};
    }
    void place(SceneObject& o) {
        o.setLocalPosition({uniform(-4, 4), uniform(-4, 4), uniform(-1, 1)});
        o.setLocalRotation(chance(0.3f) ? 0.f : uniform(-180, 180));
        o.setLocalScale(someScale());
    }
    void shape(Collider2D& c) {
        c.setOffset({uniform(-1, 1), uniform(-1, 1)});
        if (auto* box = dynamic_cast<BoxCollider2D*>(&c))
            box->setSize({chance(0.1f) ? 0.f : uniform(0.01f, 3), uniform(0.01f, 3)});
        if (auto* circle = dynamic_cast<CircleCollider2D*>(&c))
            circle->setRadius(chance(0.1f) ? 0.f : uniform(0.01f, 2));
    }
    // Placed and shaped, or as it comes (no transform or shape written, only a new object).
    void addCollider(SceneObject* parent, bool asItComes = false) {
        SceneObject& o = world().createObject("c" + std::to_string(++made), parent);
        if (!asItComes) place(o);
        o.setLayer(static_cast<int>(rng() % 3));
        Collider2D* c = chance(0.5f) ? static_cast<Collider2D*>(o.add<BoxCollider2D>())
                                     : o.add<CircleCollider2D>();
        if (!asItComes) shape(*c);
        colliders.push_back(c);
    }
    // Every collider beyond where it was, by one kind of write alone: moved by its offset,
    // or the boxes larger by their size, or the circles by their radius.
    void grow(int kind) {
        for (Collider2D* c : colliders) {
            auto* box = dynamic_cast<BoxCollider2D*>(c);
            auto* circle = dynamic_cast<CircleCollider2D*>(c);
            if (kind == 0) c->setOffset(c->offset() + Vec2{3.f, 0.f});
            if (kind == 1 && box) box->setSize(box->size() * 2.f + Vec2{1.f, 1.f});
            if (kind == 2 && circle) circle->setRadius(circle->radius() * 2.f + 1.f);
        }
    }
    // Points anywhere, and on and just beside corners and centres, where tolerances decide.
    std::vector<Vec2> probes() {
        std::vector<Vec2> out;
        for (int i = 0; i < 60; ++i)
            out.push_back({uniform(-9, 9), uniform(-9, 9)});
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        out.insert(out.end(), {{nan, 0.f}, {0.f, nan}, {inf, 0.f}, {0.f, -inf}});
        for (Collider2D* c : colliders) {
            if (!c->object().activeInScene()) continue;
            std::vector<Vec2> near{c->worldCentre()};
            if (auto* box = dynamic_cast<BoxCollider2D*>(c))
                for (const Vec2 corner : box->worldCorners())
                    near.push_back(corner);
            for (const Vec2 p : near) {
                out.push_back(p);
                for (const float d : {1e-7f, 1e-6f, 1e-5f, 1e-3f})
                    out.push_back({p.x + uniform(-d, d), p.y + uniform(-d, d)});
            }
        }
        return out;
    }
    void expectSameAsEveryCollider(const std::string& when) {
        const LayerMask masks[] = {LayerMask::everything(), LayerMask::fromBits(0b101)};
        for (const LayerMask mask : masks)
            for (const Vec2 p : probes()) {
                bounds.overlapPointAll(world(), p, found, mask);
                ASSERT_EQ(found, overlapPointAll(world(), p, mask))
                    << when << " at " << p.x << ", " << p.y;
            }
    }

    HeadlessBackend backend;
    std::mt19937 rng;
    ColliderBounds bounds;
    std::vector<Collider2D*> found;
    std::vector<Collider2D*> colliders;
    std::vector<SceneObject*> parents;
    int made = 0;
};

TEST_F(ColliderBoundsTest, FindsWhatEveryColliderFindsThroughMovesReshapesAndChanges) {
    for (int i = 0; i < 6; ++i) {
        parents.push_back(&world().createObject("p" + std::to_string(i)));
        place(*parents.back());
    }
    for (int i = 0; i < 40; ++i)
        addCollider(parents[rng() % parents.size()]);
    // Shapes no box can bound: a box of no width (its own test takes its whole line) and a
    // transform that is not a number (its test takes every point).
    SceneObject& flat = world().createObject("flat", parents[0]);
    flat.setLocalRotation(30.f);
    colliders.push_back(flat.add<BoxCollider2D>());
    static_cast<BoxCollider2D*>(colliders.back())->setSize({0.f, 1.f});
    SceneObject& notANumber = world().createObject("not a number", parents[1]);
    notANumber.setLocalScale({std::numeric_limits<float>::quiet_NaN(), 1.f, 1.f});
    colliders.push_back(notANumber.add<CircleCollider2D>());
    colliders.push_back(notANumber.add<BoxCollider2D>());
    expectSameAsEveryCollider("at the start");

    for (int round = 0; round < 36; ++round) {
        Collider2D* c = colliders[rng() % colliders.size()];
        SceneObject* p = parents[rng() % parents.size()];
        std::string what;
        switch (round % 9) {
            case 0:
                place(*p), what = "a parent moved";
                break;
            case 1:
                place(c->object()), what = "a collider's object moved";
                break;
            case 2:
                what = "shapes set";
                grow(round / 9 % 3);
                break;
            case 3:
                p->setActive(!p->activeFlag()), what = "a parent switched";
                break;
            case 4:
                c->setEnabled(!c->enabled()), what = "a collider switched";
                break;
            case 5:
                c->object().setLayer((c->object().layer() + 1) % 3), what = "a layer";
                break;
            case 6:
                c->object().setParent(p, chance(0.5f)), what = "re-parented";
                break;
            case 7:
                addCollider(p, round % 2 == 1), what = "a collider added";
                break;
            case 8:
                c->object().destroy();
                backend.stepFrames(1);
                std::erase(colliders, c);
                what = "a collider destroyed";
                break;
        }
        expectSameAsEveryCollider(what + " in round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace tn::test
