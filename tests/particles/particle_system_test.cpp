// Particle systems: play and stop with their children, emission limits, world-space simulation
// and the task sparkles template.

#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Plays particle systems for a set number of frames or seconds and checks how many particles live,
// where they are and whether the system still emits or plays. Systems come either from asset
// templates through spawn() or from code through make(), and both belong to the world. Emitting
// and playing are separate states: a system that has stopped emitting keeps playing until its last
// particle dies. The expected counts follow from rate, lifetime and a frame of a sixtieth of a
// second.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : backend(options()) {}
    static HeadlessOptions options() {
        HeadlessOptions o = testOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("particles")};
        return o;
    }
    // Returns null when the template cannot be created. The check inside does not end the test, so
    // callers assert on the result before using it.
    ParticleSystem* spawn(const char* resource) {
        std::string error;
        SceneObject* o = world().instantiate(resource, nullptr, &error);
        EXPECT_NE(o, nullptr) << error;
        return o ? o->get<ParticleSystem>() : nullptr;
    }
    // The settings are applied before play() is called, which matters for the burst because it is
    // emitted by that call.
    ParticleSystem& make(const std::function<void(ParticleSystem&)>& setUp) {
        ParticleSystem* ps = world().createObject("Effect").add<ParticleSystem>();
        setUp(*ps);
        return *ps;
    }
    World& world() { return backend.world(); }
    HeadlessBackend backend;
};

TEST_F(ParticleSystemTest, StopEndsEmissionAndLiveParticlesFinishTheirLife) {
    ParticleSystem* root = spawn("Effects/Steady");
    ASSERT_NE(root, nullptr);
    // The search passes through objects without a system of their own, and the root is not in the
    // list.
    const std::vector<ParticleSystem*> children = root->childSystems();
    ASSERT_EQ(children.size(), 2u) << "Trail, and Deep below a plain object";
    ParticleSystem* deep = children[1];
    EXPECT_EQ(deep->object().name(), "Deep");

    backend.stepFrames(10);
    EXPECT_FALSE(root->isPlaying(true)) << "not playing until told";

    root->play();
    // 30 frames are 0.5 s, just the root's particle lifetime, so births and deaths balance at 60 x
    // 0.5 = 30.
    backend.stepFrames(30);
    for (const ParticleSystem* ps : {root, children[0], deep}) {
        EXPECT_TRUE(ps->isEmitting()) << ps->object().name();
        EXPECT_GT(ps->particleCount(), 0u) << ps->object().name();
    }
    EXPECT_NEAR(static_cast<double>(root->particleCount()), 30.0, 1.0) << "60 a second, 0.5 s each";

    root->stop();
    for (const ParticleSystem* ps : {root, children[0], deep})
        EXPECT_FALSE(ps->isEmitting()) << ps->object().name();
    size_t before = root->particleCount();
    // 29 frames are about 0.48 s, a little less than the root's 0.5 s but well past Deep's 0.25 s.
    // Three more make about 0.53 s, when the last root particle is gone too.
    backend.stepFrames(29);
    EXPECT_TRUE(root->isPlaying()) << "the newest particles still live";
    EXPECT_LE(root->particleCount(), before);
    EXPECT_GT(root->particleCount(), 0u);
    EXPECT_FALSE(deep->isPlaying()) << "its particles live 0.25 s";
    backend.stepFrames(3);
    EXPECT_EQ(root->particleCount(), 0u);
    EXPECT_FALSE(root->isPlaying(true));
    EXPECT_TRUE(backend.renderList().items().empty());
}

TEST_F(ParticleSystemTest, PlayWithoutChildrenAndClear) {
    ParticleSystem* root = spawn("Effects/Steady");
    ASSERT_NE(root, nullptr);
    root->play(false);
    backend.stepFrames(6);
    EXPECT_TRUE(root->isEmitting());
    for (const ParticleSystem* c : root->childSystems())
        EXPECT_FALSE(c->isPlaying()) << c->object().name();
    root->play();  // already emitting: only the children start
    EXPECT_TRUE(root->childSystems()[0]->isEmitting());
    root->clear();
    EXPECT_EQ(root->particleCount(), 0u);
    EXPECT_TRUE(root->isEmitting()) << "clearing does not stop emission";
    // At 60 a second one frame yields one particle, so the count restarts from the cleared state.
    backend.stepFrames(1);
    EXPECT_EQ(root->particleCount(), 1u);
}

TEST_F(ParticleSystemTest, BurstCapAndDurationBoundTheEmission) {
    ParticleSystem& burst = make([](ParticleSystem& ps) {
        ps.burst = 5;
        ps.emissionRate = 0.f;
    });
    ParticleSystem& capped = make([](ParticleSystem& ps) {
        // The cap also cuts the burst: 5 are asked for and 3 appear. At 600 a second, half a
        // second would otherwise add 300.
        ps.burst = 5;
        ps.maxParticles = 3;
        ps.emissionRate = 600.f;
    });
    ParticleSystem& timed = make([](ParticleSystem& ps) {
        ps.duration = 0.25f;
        ps.emissionRate = 60.f;
        // Far longer than the test, so no particle dies and the live count equals the number
        // emitted: 60 x 0.25 = 15.
        ps.lifetime = 10.f;
    });
    for (ParticleSystem* ps : {&burst, &capped, &timed})
        ps->play();
    EXPECT_EQ(burst.particleCount(), 5u) << "the burst comes with play";
    EXPECT_EQ(capped.particleCount(), 3u);
    backend.stepSeconds(0.5f);
    EXPECT_EQ(burst.particleCount(), 5u);
    EXPECT_EQ(capped.particleCount(), 3u) << "emission waits for room";
    EXPECT_FALSE(timed.isEmitting()) << "emission ends after its duration";
    EXPECT_TRUE(timed.isPlaying());
    EXPECT_NEAR(static_cast<double>(timed.particleCount()), 15.0, 1.0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereEmittedWhileTheSystemMoves) {
    const auto still = [](ParticleSystem& ps) {
        // Without speed a particle's position shows its place of birth and nothing else.
        ps.startSpeed = 0.f;
        ps.emissionRate = 60.f;
    };
    ParticleSystem& world = make(still);
    ParticleSystem& local = make([&](ParticleSystem& ps) {
        still(ps);
        ps.worldSpace = false;
    });
    // Each system runs one frame at the origin and is then moved, so its oldest particle was born
    // at the origin and later ones at the new place. The second pass also advances the first
    // system.
    for (ParticleSystem* ps : {&world, &local}) {
        ps->play();
        backend.stepFrames(1);
        ps->object().setPosition({4, 2, 0});
    }
    backend.stepFrames(1);
    ASSERT_GE(world.particleCount(), 2u);
    EXPECT_EQ(world.particleWorldPosition(world.particles().front()), (Vec3{0, 0, 0}));
    EXPECT_EQ(world.particleWorldPosition(world.particles().back()), (Vec3{4, 2, 0}));
    ASSERT_GE(local.particleCount(), 2u);
    // This particle was born at the origin too, but its position is relative to the system and so
    // shifts by {4, 2, 0}.
    EXPECT_EQ(local.particleWorldPosition(local.particles().front()), (Vec3{4, 2, 0}))
        << "local particles move with their system";
}

TEST_F(ParticleSystemTest, TaskSparklesFlyToATargetAndDieOut) {
    ParticleSystem* sparkles = spawn("Prefabs/TaskSparkles");
    ASSERT_NE(sparkles, nullptr);
    ASSERT_EQ(sparkles->childSystems().size(), 1u);
    ParticleSystem* glow = sparkles->childSystems()[0];
    for (const ParticleSystem* ps : {sparkles, glow})
        EXPECT_EQ(ps->sortingLayerName(), "TOOL");

    const Vec3 from{-3, -2, -1}, to{4, 3, -1};
    sparkles->object().setPosition(from);
    sparkles->play();
    // Runs 31 frames, with i / 30 going from 0 to 1, so both end points are visited. The position
    // is set before each frame so that emission happens there.
    for (int i = 0; i <= 30; ++i) {
        sparkles->object().setPosition(lerp(from, to, static_cast<float>(i) / 30.f));
        backend.stepFrames(1);
    }
    sparkles->stop();
    // The start values lie outside the path on the wrong side, so with no particles at all both
    // checks below would fail.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : sparkles->particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    // The path passes x = -1 near step 9 and x = 3 near step 26, so sparkles from both ends must
    // be alive together.
    EXPECT_LT(minX, -1.f) << "early sparkles stay near the start";
    EXPECT_GT(maxX, 3.f) << "late ones near the target";
    EXPECT_GT(glow->particleCount(), 0u);

    bool drawnOnTool = false;
    // One and the same item has to match layer and picture. The picture is tested for null before
    // its path is read.
    for (const DrawItem& item : backend.renderList().items())
        drawnOnTool = drawnOnTool || (item.key.layerRank == 3 && item.picture &&
                                      item.picture->path == "Pictures/Sparkle");
    EXPECT_TRUE(drawnOnTool);

    // One second after stop() the remaining particles must have run out, in the glow as well.
    backend.stepSeconds(1.f);
    EXPECT_FALSE(sparkles->isPlaying(true));
}

}  // namespace
}  // namespace tn::test
