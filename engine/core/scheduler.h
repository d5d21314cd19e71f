#pragma once
// Runs resumable routines and repeating timed calls on behalf of components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/routine.h"

namespace tn {

class Component;

struct FrameClock;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait, then keeps it until it ends.
    void start(Component& owner, std::string name, Routine routine);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    int runningCount(const Component& owner, std::string_view name) const;

    // A timed call of `call` after `delay` seconds (0: this frame's timed-call step when it has
    // not passed yet, else the next frame's), then every `interval` seconds; a negative
    // interval calls once.
    void addTimedCall(Component& owner, std::string name, float delay, float interval,
                      std::function<void()> call);
    void cancelTimedCall(const Component& owner, std::string_view name);
    void cancelAllTimedCalls(const Component& owner);
    bool hasTimedCall(const Component& owner, std::string_view name) const;

    // Forget everything a component owns (it is being destroyed or deactivated).
    void dropOwner(const Component& owner);

    void resumeTimed(FramePhase phase);  // step 5: seconds and next-frame waits
    void fireTimedCalls();               // step 5, after the routines
    void resumeEndOfFrame();             // step 8

    size_t routineCount() const;

private:
    struct Task;
    struct Timed;
    void resume(Task& task);
    void schedule(Task& task);
    void compact();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<std::unique_ptr<Timed>> timed_;
    Task* running_ = nullptr;
};

}  // namespace tn
