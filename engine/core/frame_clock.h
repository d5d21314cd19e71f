#pragma once
// The game clock: scaled time, the frame's time step and the frame count.

#include <cstdint>

#include "engine/core/frame_phase.h"

namespace tn {

struct FrameClock {
    double time = 0.0;      // scaled seconds since start
    float deltaTime = 0.f;  // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
    FramePhase phase = FramePhase::Idle;
};

}  // namespace tn
