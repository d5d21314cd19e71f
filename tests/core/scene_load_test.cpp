// A scene load asked for from inside game code: the caller must outlive its own call.

#include <gtest/gtest.h>

#include <functional>

#include "core/probe_component.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Loads "Garden" from the middle of its own code, then goes on using itself, as a button
// handler or a routine that ends a level does.
class Mover : public Component {
public:
    // GoAtOnce is not registered, so its test case passes the coroutine object; Go and GoNextFrame
    // are reached by name.
    static void describe(ClassBuilder<Mover>& c) {
        c.message("Go", &Mover::Go);
        c.routine("GoNextFrame", &Mover::GoNextFrame);
    }

    bool loadEveryFrame = false;
    bool loadOnPause = false;
    int usesAfterTheLoad = 0;

    void Go() { load(); }
    // The load comes before the first wait, so it runs inside the startRoutine call itself, with
    // no frame in progress.
    Routine GoAtOnce() {
        load();
        co_await nextFrame();
    }
    // The first wait moves the load into a frame, where the scheduler is the one resuming this
    // routine.
    Routine GoNextFrame() {
        co_await nextFrame();
        load();
        co_await nextFrame();
        ++usesAfterTheLoad;
    }
    void onUpdate() override {
        if (loadEveryFrame) load();
    }
    void onApplicationPause(bool paused) override {
        // The flag is checked as well, so a call with paused false asks for no load.
        if (paused && loadOnPause) load();
    }

private:
    void load() {
        world().loadSceneNow("Garden");
        // This write and the log line below use the component after the load call has returned.
        // They are valid only because the load is put off until the calling code has finished.
        ++usesAfterTheLoad;
        world().log().info(object().name() + " is still whole");
    }
};

struct LoadCase {
    const char* name;
    // Must bring the mover to call load() before it returns, stepping a frame itself if the case
    // needs one.
    std::function<void(HeadlessBackend&, Mover&)> trigger;
};

class LoadFromGameCode : public ::testing::TestWithParam<LoadCase> {
protected:
    LoadFromGameCode() : backend(testOptions(testData("core"))) {
        registerProbe(world());
        world().types().add<Mover>("Mover");
        std::string error;
        // Called from set-up code, this load happens at once. The mover is added after it, since a
        // scene load replaces the objects already there. Probe has to be registered first because
        // Hall's data uses it.
        EXPECT_TRUE(world().loadSceneNow("Hall", &error)) << error;
        mover = world().createObject("Mover").add<Mover>();
    }
    World& world() { return backend.world(); }
    HeadlessBackend backend;
    // Belongs to the world and dangles once Garden has replaced Hall; the test checks the object
    // through an ObjectRef instead.
    Mover* mover = nullptr;
};

TEST_P(LoadFromGameCode, IsDeferredToTheNextLoadStepWithAnError) {
    // Taken before the trigger, while the object surely exists; it reads as empty once the object
    // is destroyed.
    const ObjectRef moverObject(&mover->object());
    GetParam().trigger(backend, *mover);
    // The pause case leaves the host paused, so it is resumed before any frame is stepped.
    backend.host().resume();
    // Stops as soon as Garden is current and gives up after three frames, so a load that never
    // comes fails the checks below instead of hanging.
    for (int frame = 0; frame < 3 && world().sceneName() != "Garden"; ++frame)
        backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Garden");
    EXPECT_TRUE(world().log().contains("Mover is still whole"));
    EXPECT_TRUE(world().log().contains(
        "loadSceneNow('Garden') was called from game code, which the load would destroy while "
        "it runs; the scene loads at the next scene-load step instead"));
    EXPECT_FALSE(moverObject) << "the old scene went, the caller with it";
    EXPECT_NE(world().findByName("Bench"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Callers, LoadFromGameCode,
                         ::testing::Values(LoadCase{"ARoutineStartedBetweenFrames",
                                                    [](HeadlessBackend&, Mover& m) {
                                                        m.startRoutine(m.GoAtOnce(), "Go");
                                                    }},
                                           LoadCase{"ARoutineResumedInAFrame",
                                                    [](HeadlessBackend& b, Mover& m) {
                                                        m.startRoutine("GoNextFrame");
                                                        b.stepFrames(1);
                                                    }},
                                           LoadCase{"APerFrameStep",
                                                    [](HeadlessBackend& b, Mover& m) {
                                                        // The update hook asks again on every frame it runs,
                                                        // so repeated requests for the same scene must be
                                                        // harmless too.
                                                        m.loadEveryFrame = true;
                                                        b.stepFrames(1);
                                                    }},
                                           LoadCase{"AMessage",
                                                    [](HeadlessBackend& b, Mover& m) {
                                                        // No frame is running here; a message handler counts
                                                        // as game code all the same.
                                                        b.world().sendMessage(m.object(), "Go");
                                                    }},
                                           LoadCase{"APauseHook",
                                                    [](HeadlessBackend& b, Mover& m) {
                                                        m.loadOnPause = true;
                                                        b.host().pause();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the cases above: the same call made from outside any hook, message or
// routine. Garden must be in place when the call returns, with no frame stepped and nothing left
// pending.
TEST(LoadBetweenFrames, SetUpCodeStillLoadsAtOnce) {
    HeadlessBackend backend(testOptions(testData("core")));
    registerProbe(backend.world());
    std::string error;
    ASSERT_TRUE(backend.world().loadSceneNow("Garden", &error)) << error;
    EXPECT_EQ(backend.world().sceneName(), "Garden");
    EXPECT_NE(backend.world().findByName("Bench"), nullptr);
    EXPECT_FALSE(backend.world().sceneLoadPending());
}

}  // namespace
}  // namespace tn::test
