#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/frame_clock.h"

namespace tn {

namespace {
// Waits compare against a clock summed from float frame times; this keeps exact multiples
// (ten 0.1 s steps, 60 frames in one second) on the frame a designer would expect.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// One started routine. `frames` holds its coroutine and, above it, the routines it awaits: the
// top one runs, the others wait for the one above them to end.
struct Scheduler::Task {
    Component* owner = nullptr;
    std::string name;
    std::vector<Routine::Handle> frames;
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    double resumeAt = 0.0;
    uint64_t readyFrame = 0;
    bool cancelled = false;
    bool done = false;
    bool dropped = false;  // its owner went away: the owner is not to be touched again
};

struct Scheduler::Timed {
    Component* owner = nullptr;
    std::string name;
    double nextAt = 0.0;
    float interval = -1.f;  // below 0: fires once
    uint64_t readyFrame = 0;
    std::function<void()> call;
    bool cancelled = false;
    bool dropped = false;
};

Scheduler::Scheduler(const FrameClock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        for (Routine::Handle h : t->frames)
            h.destroy();
}

void Scheduler::start(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    auto task = std::make_unique<Task>();
    task->owner = &owner;
    task->name = std::move(name);
    task->frames.push_back(routine.release());
    ++owner.scheduled_;
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    run(ref);
}

void Scheduler::run(Task& task) {
    // A loop, not recursion: a routine may await a long chain of routines that end at once, or
    // routines nested deeply, and neither may cost C++ stack.
    while (!task.cancelled && !task.frames.empty()) {
        Routine::Handle top = task.frames.back();  // resume() is not const on every library
        Task* const outer = running_;
        running_ = &task;
        top.resume();
        running_ = outer;
        if (task.cancelled) return;  // its frames go at the next compaction
        if (top.done()) {
            top.destroy();
            task.frames.pop_back();
            continue;  // the routine that awaited it goes on at once
        }
        const RoutineWait wait = top.promise().wait;
        if (wait.kind == RoutineWait::Kind::Child) {
            task.frames.push_back(Routine::Handle::from_address(wait.child));
            continue;  // the awaited routine starts at once
        }
        schedule(task, wait);
        return;
    }
    if (task.frames.empty()) task.done = true;
}

void Scheduler::schedule(Task& task, const RoutineWait& wait) {
    task.kind = wait.kind;
    const bool inFrameBeforeEnd =
        clock_.phase != FramePhase::Idle && clock_.phase < FramePhase::EndOfFrame;
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds:
            task.resumeAt = clock_.time + wait.seconds;
            task.readyFrame = clock_.frameCount + 1;
            break;
        case RoutineWait::Kind::NextFrame:
            task.readyFrame = clock_.frameCount + 1;
            break;
        case RoutineWait::Kind::EndOfFrame:
            task.readyFrame = inFrameBeforeEnd ? clock_.frameCount : clock_.frameCount + 1;
            break;
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Child:  // handled by run
            task.readyFrame = clock_.frameCount + 1;
            task.kind = RoutineWait::Kind::NextFrame;
            break;
    }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    for (auto& t : tasks_)
        if (t->owner == &owner && t->name == name) t->cancelled = true;
    if (!running_) compact();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t->owner == &owner) t->cancelled = true;
    if (!running_) compact();
}

int Scheduler::runningCount(const Component& owner, std::string_view name) const {
    int n = 0;
    for (const auto& t : tasks_)
        if (t->owner == &owner && t->name == name && !t->cancelled && !t->done) ++n;
    return n;
}

void Scheduler::addTimedCall(Component& owner, std::string name, float delay, float interval,
                             std::function<void()> call) {
    auto timed = std::make_unique<Timed>();
    timed->owner = &owner;
    timed->name = std::move(name);
    timed->nextAt = clock_.time + delay;
    timed->interval = interval;
    const bool beforeTimedStep =
        clock_.phase != FramePhase::Idle && clock_.phase < FramePhase::Routines;
    timed->readyFrame = beforeTimedStep ? clock_.frameCount : clock_.frameCount + 1;
    timed->call = std::move(call);
    ++owner.scheduled_;
    timed_.push_back(std::move(timed));
}

void Scheduler::cancelTimedCall(const Component& owner, std::string_view name) {
    for (auto& t : timed_)
        if (t->owner == &owner && t->name == name) t->cancelled = true;
}

void Scheduler::cancelAllTimedCalls(const Component& owner) {
    for (auto& t : timed_)
        if (t->owner == &owner) t->cancelled = true;
}

bool Scheduler::hasTimedCall(const Component& owner, std::string_view name) const {
    return std::any_of(timed_.begin(), timed_.end(), [&](const auto& t) {
        return t->owner == &owner && t->name == name && !t->cancelled;
    });
}

void Scheduler::dropOwner(Component& owner) {
    if (owner.scheduled_ == 0) return;  // most components never start any
    for (auto& t : tasks_)
        if (t->owner == &owner) t->cancelled = t->dropped = true;
    for (auto& t : timed_)
        if (t->owner == &owner) t->cancelled = t->dropped = true;
    owner.scheduled_ = 0;
    if (!running_) compact();
}

void Scheduler::forget(Component* owner, bool dropped) {
    if (!dropped) --owner->scheduled_;
}

void Scheduler::resumeTimed() {
    // Index loop: routines started while resuming are appended and wait for a later frame.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.cancelled || t.done || clock_.frameCount < t.readyFrame) continue;
        if (t.kind == RoutineWait::Kind::NextFrame ||
            (t.kind == RoutineWait::Kind::Seconds && clock_.time + kTimeEpsilon >= t.resumeAt))
            run(t);
    }
    compact();
}

void Scheduler::fireTimedCalls() {
    for (size_t i = 0; i < timed_.size(); ++i) {
        Timed& t = *timed_[i];
        if (t.cancelled || clock_.frameCount < t.readyFrame ||
            clock_.time + kTimeEpsilon < t.nextAt)
            continue;
        if (t.interval < 0.f) {
            t.cancelled = true;
        } else {
            t.nextAt += t.interval;
            t.readyFrame = clock_.frameCount + 1;
        }
        auto call = t.call;  // the call may add timed calls and reallocate the list
        call();
    }
    std::erase_if(timed_, [](const auto& t) {
        if (!t->cancelled) return false;
        forget(t->owner, t->dropped);
        return true;
    });
}

void Scheduler::resumeEndOfFrame() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.cancelled || t.done || t.kind != RoutineWait::Kind::EndOfFrame ||
            clock_.frameCount < t.readyFrame)
            continue;
        run(t);
    }
    compact();
}

void Scheduler::compact() {
    std::erase_if(tasks_, [this](const std::unique_ptr<Task>& t) {
        if (!(t->cancelled || t->done) || t.get() == running_) return false;
        for (Routine::Handle h : t->frames)
            h.destroy();
        forget(t->owner, t->dropped);
        return true;
    });
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->cancelled && !t->done; }));
}

}  // namespace tn
