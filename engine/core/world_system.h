#pragma once
// An engine service owned by the world: input routing, rendering, audio, the physics layers.
// Those that take part in the frame override the steps they run in (World::step lists them);
// systems are called in the order they were added.

namespace tn {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void onInput(World&) {}   // frame step 1
    virtual void onRender(World&) {}  // frame step 7
    // The application goes to the background (true) or comes back, before components hear it.
    virtual void onApplicationPause(World&, bool /*paused*/) {}
};

}  // namespace tn
