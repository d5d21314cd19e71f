#pragma once
// An engine service that takes part in the frame: input routing, rendering, audio. Systems are
// owned by the world and called in the order they were added.

namespace tn {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void onInput(World&) {}     // frame step 1
    virtual void onRender(World&) {}    // frame step 7
    virtual void onFrameEnd(World&) {}  // after step 9
};

}  // namespace tn
