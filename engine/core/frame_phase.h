#pragma once
// The steps of one frame, in order. World::step runs them; see world.h for what each does.

namespace tn {

enum class FramePhase {
    Idle,         // between frames (tests and set-up code run here)
    Input,        // 1. pointer events routed and dispatched, back key sampled
    SceneLoad,    // 2. a pending scene load replaces the scene, load callbacks run
    FirstFrame,   // 3. created / first-frame steps of new components
    Update,       // 4. per-frame steps
    Routines,     // 5. routines waiting for the next frame or for seconds resume; timed calls
    LateUpdate,   // 6. after-all-updates steps
    Render,       // 7. the render list is built and handed to the backend
    EndOfFrame,   // 8. routines waiting for the end of the frame resume
    Destruction,  // 9. deferred destruction
};

}  // namespace tn
