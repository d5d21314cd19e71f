/*
 * Forwards a component's requests to its world: enabling to the World itself, routines and timed
 * calls to its scheduler, with the component passed along as their owner. Methods given by name
 * are looked up through info_ before anything is scheduled. object_ and info_ start as null and
 * are dereferenced directly, so both have to be set before these methods are called.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tn {

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool on) {
    // The world hears only of real changes, and enabled_ already holds the new value when it does.
    if (enabled_ == on) return;
    enabled_ = on;
    object_->world().componentEnabledChanged(*this);
}

bool Component::enabledInScene() const {
    return enabled_ && object_->activeInScene();
}

bool Component::startRoutine(std::string_view name, const Value& arg) {
    World& w = world();
    const ClassInfo::RoutineEntry* entry = info_->routine(name);
    if (!entry) {
        w.log().error("No routine '" + std::string(name) + "' on " + info_->name() + " of '" +
                      object_->path() + "'");
        return false;
    }
    // Checked before make(), so the method isn't even called on an inactive object.
    if (!object_->activeInScene()) {
        w.log().warning("Routine '" + std::string(name) + "' not started: '" + object_->path() +
                        "' is inactive");
        return false;
    }
    std::optional<Routine> r = entry->make(*this, arg);
    // An empty result means the argument didn't convert to the method's parameter type.
    if (!r) {
        w.log().error("Routine '" + std::string(name) + "' of " + info_->name() + " expects " +
                      entry->argType + ", got " + valueTypeName(arg));
        return false;
    }
    w.scheduler().start(*this, std::string(name), std::move(*r));
    return true;
}

void Component::startRoutine(Routine routine, std::string name) {
    if (!object_->activeInScene()) {
        world().log().warning("Routine not started: '" + object_->path() + "' is inactive");
        return;
    }
    world().scheduler().start(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) {
    world().scheduler().stop(*this, name);
}
void Component::stopAllRoutines() {
    world().scheduler().stopAll(*this);
}
bool Component::isRunning(std::string_view name) const {
    return world().scheduler().runningCount(*this, name) > 0;
}

bool Component::addTimedCall(std::string_view method, float delay, float interval) {
    const ClassInfo::Message* m = info_->message(method);
    // A timed call has no argument to hand over, so methods that take one are refused.
    if (!m || m->argType != "none") {
        world().log().error("No method '" + std::string(method) + "' without argument on " +
                            info_->name());
        return false;
    }
    if (!object_->activeInScene()) {
        world().log().warning("Timed call '" + std::string(method) + "' not made: '" +
                              object_->path() + "' is inactive");
        return false;
    }
    auto call = m->call;
    // The lambda owns a copy of the message's function but holds a bare `this`, so the scheduler
    // must drop the call before the component is gone.
    world().scheduler().addTimedCall(*this, std::string(method), delay, interval,
                                     [this, call] { call(*this, Value{}); });
    return true;
}

bool Component::callLater(std::string_view method, float delay) {
    return addTimedCall(method, delay, -1.f);
}
bool Component::callRepeating(std::string_view method, float delay, float interval) {
    // A negative interval marks a one-time call, as in callLater, so -2 is raised to 0 here and
    // the call still repeats.
    return addTimedCall(method, delay, std::max(interval, 0.f));
}
void Component::cancelCall(std::string_view method) {
    world().scheduler().cancelTimedCall(*this, method);
}
void Component::cancelAllCalls() {
    world().scheduler().cancelAllTimedCalls(*this);
}
bool Component::isCallPending(std::string_view method) const {
    return world().scheduler().hasTimedCall(*this, method);
}

}  // namespace tn
