// The glow on the handled item and the sparkles that fly to the task counter.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "room/room_fixture.h"

namespace tn::test {
namespace {

TEST_F(RoomTest, TheGlowFollowsADraggedItemAndGoesWhenItIsBack) {
    SceneObject& glow = at("GLOW");
    Image* image = glow.get<Image>();
    EXPECT_FALSE(image->enabled()) << "nothing is highlighted at the start";
    Item& vase = itemOn("A1");
    const Vec2 from = screenOf(vase.object());
    input.press(from);
    input.move(from + Vec2{14.f, 0.f});
    input.move(from + Vec2{90.f, -40.f});
    EXPECT_TRUE(image->enabled());
    EXPECT_NEAR(glow.position().x, vase.object().position().x, 1e-4);
    EXPECT_NEAR(glow.position().y, vase.object().position().y, 1e-4);
    input.move(from + Vec2{150.f, -60.f});
    EXPECT_NEAR(glow.position().x, vase.object().position().x, 1e-4) << "every frame";
    input.release();  // nowhere near its place: it flies back
    backend.stepFrames(2);
    EXPECT_FALSE(image->enabled());
}

TEST_F(RoomTest, TheGlowGoesWhenTheItemIsPlacedOrDestroyed) {
    Image* image = at("GLOW").get<Image>();
    dragTo(itemOn("A1").object(), anchor("E1").position());  // stays on its anchor
    settle();
    EXPECT_FALSE(image->enabled());
    dragTo(itemOn("A16").object(), anchor("E9").position());  // replaced by its twin
    settle();
    EXPECT_FALSE(image->enabled());
    input.tapAt(itemOn("A11").object());  // the box fades and is destroyed
    EXPECT_TRUE(image->enabled());
    settle();
    EXPECT_FALSE(image->enabled());
}

TEST_F(RoomTest, FourTasksAtOnceFlyThreeSparklesAndStillCountFour) {
    auto* ps = world().findByName("Particles")->get<ParticlesController>();
    for (const char* a : {"A9", "A17", "A18", "A19"})
        input.tapAt(itemOn(a).object());
    backend.stepSeconds(0.3f);
    EXPECT_EQ(tasks(), 4);
    EXPECT_EQ(at("TaskCounter/Done").get<Text>()->text, "4");
    EXPECT_EQ(at("TaskCounter/All").get<Text>()->text, "22");
    EXPECT_TRUE(ps->flying(1));
    EXPECT_TRUE(ps->flying(2));
    EXPECT_TRUE(ps->flying(3));
    EXPECT_EQ(GameData::CompletedTasks, 4);
    settle(2.f);
    EXPECT_FALSE(ps->flying(1));
    EXPECT_FALSE(RoomScene::bTaskAnim) << "nothing is moving any more";
}

TEST_F(RoomTest, AFreedSparkleIsTakenFirstAndFliesToTheCounter) {
    auto* ps = world().findByName("Particles")->get<ParticlesController>();
    input.tapAt(itemOn("A9").object());
    backend.stepSeconds(0.35f);
    ASSERT_TRUE(ps->flying(1));
    input.tapAt(itemOn("A17").object());
    backend.stepSeconds(0.35f);
    EXPECT_TRUE(ps->flying(2));
    backend.stepSeconds(0.3f);
    EXPECT_FALSE(ps->flying(1));
    EXPECT_NEAR(ps->PS1->object().position().x, at("TaskCounter").position().x, 1e-4);
    input.tapAt(itemOn("A18").object());
    backend.stepSeconds(0.3f);
    EXPECT_TRUE(ps->flying(1)) << "the first free system is used again";
}

// A sparkle used again bursts where the new task was done, not at the counter it flew to.
TEST_F(RoomTest, AReusedSparkleBurstsAtTheNewTask) {
    auto* ps = world().findByName("Particles")->get<ParticlesController>();
    const Vec3 counter = at("TaskCounter").position();
    input.tapAt(itemOn("A9").object());
    settle();  // flown to the counter, its particles gone
    ASSERT_FALSE(ps->flying(1));
    ASSERT_TRUE(ps->PS1->particles().empty());
    const Vec3 task = itemOn("A17").object().position();
    input.tapAt(itemOn("A17").object());
    ASSERT_GE(framesUntil([&] { return !ps->PS1->particles().empty(); }), 0);
    for (const ParticleSystem::Particle& p : ps->PS1->particles())
        EXPECT_LT(distance(p.position, task), distance(p.position, counter))
            << "burst at " << p.position.x << ", " << p.position.y;
}

// The test room lays the systems' children and the second system out on other layers; the
// controller puts every system and child on "TOOL", above the room, when it starts.
TEST_F(RoomTest, EverySparkleDrawsOnTheToolLayer) {
    auto* ps = world().findByName("Particles")->get<ParticlesController>();
    const auto drawnOnTool = [&](const SceneObject& system) {
        int drawn = 0;
        for (const DrawItem& d : backend.renderList().items()) {
            if (d.source != &system && d.source != system.child(0)) continue;
            EXPECT_EQ(d.key.layerRank, 3) << system.name() << " on the TOOL layer";
            ++drawn;
        }
        return drawn;
    };
    tapOn(itemOn("A9").object());
    ASSERT_GE(framesUntil([&] { return ps->flying(1); }), 0);
    backend.stepFrames(10);
    EXPECT_GT(drawnOnTool(ps->PS1->object()), 0) << "the first system flies with particles";
    tapOn(itemOn("A17").object());
    ASSERT_GE(framesUntil([&] { return ps->flying(2); }), 0);
    backend.stepFrames(10);
    EXPECT_GT(drawnOnTool(ps->PS2->object()), 0) << "the second system flies with particles";
}

}  // namespace
}  // namespace tn::test
