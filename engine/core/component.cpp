#include "engine/core/component.h"

#include "engine/core/world.h"

namespace tn {

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

bool Component::startRoutine(std::string_view name, const Value& arg) {
    World& w = world();
    const ClassInfo::RoutineEntry* entry = info_->routine(name);
    if (!entry) {
        w.log().error("No routine '" + std::string(name) + "' on " + info_->name() + " of '" +
                      object_->path() + "'");
        return false;
    }
    if (!object_->activeInHierarchy()) {
        w.log().warning("Routine '" + std::string(name) + "' not started: '" + object_->path() +
                        "' is inactive");
        return false;
    }
    std::optional<Routine> r = entry->make(*this, arg);
    if (!r) {
        w.log().error("Routine '" + std::string(name) + "' of " + info_->name() + " expects " +
                      entry->argType + ", got " + valueTypeName(arg));
        return false;
    }
    w.scheduler().start(*this, std::string(name), std::move(*r));
    return true;
}

void Component::startRoutine(Routine routine, std::string name) {
    if (!object_->activeInHierarchy()) {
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

bool Component::invokeRepeating(std::string_view method, float delay, float interval) {
    const ClassInfo::Message* m = info_->message(method);
    if (!m || m->argType != "none") {
        world().log().error("No method '" + std::string(method) + "' without argument on " +
                            info_->name());
        return false;
    }
    auto call = m->call;
    world().scheduler().invokeRepeating(*this, std::string(method), delay, interval,
                                        [this, call] { call(*this, Value{}); });
    return true;
}

bool Component::invoke(std::string_view method, float delay) {
    const ClassInfo::Message* m = info_->message(method);
    if (!m || m->argType != "none") {
        world().log().error("No method '" + std::string(method) + "' without argument on " +
                            info_->name());
        return false;
    }
    auto call = m->call;
    world().scheduler().invoke(*this, std::string(method), delay,
                               [this, call] { call(*this, Value{}); });
    return true;
}

void Component::cancelInvoke(std::string_view method) {
    world().scheduler().cancelInvoke(*this, method);
}
void Component::cancelInvoke() {
    world().scheduler().cancelInvokes(*this);
}
bool Component::isInvoking(std::string_view method) const {
    return world().scheduler().isInvoking(*this, method);
}

}  // namespace tn
