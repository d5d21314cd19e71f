#pragma once
// A component that writes its hooks, messages and routine steps to the world's log, so a test
// can read back what happened and in which order.

#include <memory>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"

namespace tn::test {

class Probe : public Component {
public:
    std::string label = "probe";
    int32_t count = 0;
    float speed = 0.f;
    bool flag = false;
    bool tickOnStart = false;
    Vec3 offset;
    ObjectRef target;
    std::vector<ObjectRef> targets;
    // Set while a routine's frame is alive; lets a test see that a routine was torn down.
    std::weak_ptr<int> routineAlive;

    static void describe(ClassBuilder<Probe>& c) {
        c.field("label", &Probe::label)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets);
        c.message("Ping", &Probe::Ping).message("Take", &Probe::Take).message("Tick", &Probe::Tick);
        c.routine("WaitSteps", &Probe::WaitSteps)
            .routine("WaitSeconds", &Probe::WaitSeconds)
            .routine("FrameOrder", &Probe::FrameOrder)
            .routine("Forever", &Probe::Forever)
            .routine("Outer", &Probe::Outer);
    }

    void say(const std::string& what) { world().log().info(label + ":" + what); }

    void onCreated() override { say("created"); }
    void onEnabled() override { say("enabled"); }
    void onFirstFrame() override {
        say("first");
        if (tickOnStart) callRepeating("Tick", 0.f, 1.f);
    }
    void onUpdate() override {
        if (flag) say("update");
    }
    void onLateUpdate() override {
        if (flag) say("late");
    }
    void onDisabled() override { say("disabled"); }
    void onDestroyed() override { say("destroyed"); }
    void onSceneLoaded(const std::string& scene) override { say("loaded " + scene); }

    void Ping() { say("ping"); }
    void Take(Vec3 v) { say("take " + std::to_string(static_cast<int>(v.x))); }
    void Tick() { say("tick " + std::to_string(world().clock().frameCount)); }

    // Ten steps of 0.02 s, the way the game moves things.
    Routine WaitSteps() {
        say("steps start " + std::to_string(world().clock().frameCount));
        for (int i = 0; i < 10; ++i)
            co_await seconds(0.02f);
        say("steps end " + std::to_string(world().clock().frameCount));
    }
    Routine WaitSeconds(float t) {
        const auto alive = std::make_shared<int>(1);
        routineAlive = alive;
        say("wait " + std::to_string(world().clock().frameCount));
        co_await seconds(t);
        say("resumed " + std::to_string(world().clock().frameCount));
    }
    Routine FrameOrder() {
        co_await nextFrame();
        say("routine next");
        co_await endOfFrame();
        say("routine end-of-frame");
    }
    // Awaits a routine of its own: goes on the frame the inner one ends.
    Routine Outer() {
        say("outer start " + std::to_string(world().clock().frameCount));
        co_await Inner();
        say("outer end " + std::to_string(world().clock().frameCount));
    }
    Routine Inner() {
        const auto alive = std::make_shared<int>(1);
        routineAlive = alive;
        co_await seconds(0.05f);
        say("inner end " + std::to_string(world().clock().frameCount));
    }
    Routine Forever() {
        const auto alive = std::make_shared<int>(1);
        routineAlive = alive;
        for (;;)
            co_await nextFrame();
    }
};

inline void registerProbe(World& w) {
    w.types().add<Probe>("Probe");
}

}  // namespace tn::test
