#pragma once
// Resumable routines: how a component does something over several frames.
//
// A routine is a member function of a component that returns Routine and waits with co_await:
//
// clang-format off
//   co_await seconds(t);    // t seconds of scaled game time: goes on at the first frame whose
//                           // clock has reached the start plus t, so at 60 frames per second
//                           // ten waits of 0.02 s take twenty frames
//   co_await nextFrame();   // goes on at the routine step of the next frame
//   co_await endOfFrame();  // goes on once this frame's render list is built (the next
//                           // frame's, when this one is already past it)
//   co_await Other(x);      // runs another routine to its end first, then goes on at once
//
//   Routine Lamp::Flicker(int times) {          // parameters by value
//       const ComponentRef<Lamp> partner = twin;  // a reference that reads empty once gone
//       for (int i = 0; i < times; ++i) {
//           setLit(!lit);
//           co_await seconds(0.1f);
//           if (Lamp* p = partner.get()) p->setLit(lit);  // asked again after every wait
//       }
//   }
//
//   c.routine("Flicker", &Lamp::Flicker);       // in describe(): startable by name
//   startRoutine("Flicker", 3);                 // by name, with its one argument
//   startRoutine(Flicker(3), "Flicker");        // or from the call itself, named
//   stopRoutine("Flicker");
// clang-format on
//
// The contract:
// - Starting runs the routine at once, up to its first wait; the scheduler keeps it until its
//   body returns. A Routine object that nobody starts does nothing and is freed with itself.
// - A routine belongs to the component that started it and ends for good when it is stopped
//   by name or with all of that component's routines, or when the component's object is
//   deactivated (itself or a parent) or destroyed. Disabling the component alone does not stop
//   it; reactivating the object does not restart it. A routine cannot be started on an inactive
//   object. Timed calls follow the same rule (scheduler.h).
// - Across a wait anything else may change: other objects are destroyed, re-parented,
//   deactivated. Hold them through ObjectRef or ComponentRef (object_ref.h), which read empty
//   once their target is destroyed, and look again after every wait; never keep a raw pointer
//   or reference to another object or component across a wait. The routine's own component is
//   safe to use: the routine never outlives it.
// - Take parameters by value. They live in the routine's frame; a reference would point at the
//   caller's temporary, gone before the routine's first step (the class table refuses them).
// - Hand an awaited routine arguments of its parameters' own types. GCC 12 destroys twice a
//   temporary that an argument is converted from inside a co_await (a lambda turned into a
//   std::function parameter), which frees what the lambda holds while it is still in use.
// - An awaited routine runs as part of its caller: it shares the caller's name, stopping the
//   caller stops it, and isRunning(name) is true while either runs.
// - Several routines may run under one name (starting a name twice runs both);
//   stopRoutine(name) stops every one of them.
// - Awaiting costs no C++ stack: a routine may await routines that end at once in a long loop,
//   or routines nested as deep as memory allows.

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
