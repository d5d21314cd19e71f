#pragma once
// Resumable routines: a component's member function that returns Routine and awaits
//   co_await seconds(t);   // scaled seconds; resumes at the first frame whose clock reached start
//   + t co_await nextFrame();  // the routine step of the next frame co_await endOfFrame(); //
//   after this frame's render list (the next frame's when already there)
// A Routine object is inert until the scheduler adopts it (Component::startRoutine).

#include <cstdint>
#include <exception>

#include "engine/core/coroutine.h"

namespace tn {

struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Child };
    Kind kind = Kind::None;
    float seconds = 0.f;
    void* child = nullptr;  // Kind::Child: the awaited routine's frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it to its end before the caller goes on.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(co::coroutine_handle<promise_type> caller) noexcept {
        caller.promise().wait = {RoutineWait::Kind::Child, 0.f, release().address()};
    }
    void await_resume() const noexcept {}
    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline RoutineAwait seconds(float t) {
    return {{RoutineWait::Kind::Seconds, t}};
}
inline RoutineAwait nextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.f}};
}
inline RoutineAwait endOfFrame() {
    return {{RoutineWait::Kind::EndOfFrame, 0.f}};
}

}  // namespace tn
