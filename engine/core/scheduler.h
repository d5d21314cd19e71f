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

// Both kinds of work belong to a component and follow one rule: they stop for good when the
// component's object is deactivated (itself or a parent) or destroyed, and carry on while the
// component is merely disabled. Reactivating the object restarts neither.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait, then keeps it until it ends. The routines
    // it awaits run on the same entry, under the same name.
    void start(Component& owner, std::string name, Routine routine);
    // Every routine of the owner under that name (or all of them), with the ones they await.
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    // Routines started under the name and not yet over (an awaited one is part of its caller).
    int runningCount(const Component& owner, std::string_view name) const;

    // A timed call of `call` after `delay` seconds (0: this frame's timed-call step when it has
    // not passed yet, else the next frame's), then every `interval` seconds; a negative
    // interval calls once.
    void addTimedCall(Component& owner, std::string name, float delay, float interval,
                      std::function<void()> call);
    void cancelTimedCall(const Component& owner, std::string_view name);
    void cancelAllTimedCalls(const Component& owner);
    bool hasTimedCall(const Component& owner, std::string_view name) const;

    // Stops the owner's routines and cancels its timed calls: its object is being deactivated
    // or destroyed. Free for owners that hold nothing here.
    void dropOwner(Component& owner);

    void resumeTimed();       // step 5: seconds and next-frame waits
    void fireTimedCalls();    // step 5, after the routines
    void resumeEndOfFrame();  // step 8

    size_t routineCount() const;
    // True while a routine's body is running (on the call stack, however deep).
    bool insideRoutine() const { return running_ != nullptr; }

private:
    struct Task;
    struct Timed;
    void run(Task& task);
    void schedule(Task& task, const RoutineWait& wait);
    void compact();
    // An entry leaves the lists: its owner holds one less (unless the owner was dropped).
    static void forget(Component* owner, bool dropped);

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<std::unique_ptr<Timed>> timed_;
    Task* running_ = nullptr;
};

}  // namespace tn
