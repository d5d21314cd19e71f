/*
 * Plays a controller's layered states for one object: each update moves every layer's clock, sends
 * the events it passed, takes at most one transition and then writes the poses. Parameters set by
 * game code wait in a shared list that transitions read and, for triggers, clear. The working
 * state belongs to the bound controller and is rebuilt on enabling, or when an update or play()
 * finds another controller assigned. Event handlers may call back in, so after a message the code
 * checks the controller and the layer's entry number before going on.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/controller_field.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/tintable.h"

namespace tn {

namespace {

// Moments closer than this count as reached: frame times do not add up to exact decimals.
constexpr double kTimeEpsilon = 1e-5;

// The key pair around `t`, and how far between them t lies (0 before the first, 1 after).
void around(const std::vector<AnimKey>& keys, float t, const AnimKey*& a, const AnimKey*& b,
            float& f) {
    // Needs at least one key. Outside the keys both pointers name the same key, so blending yields
    // that key's value whatever f is. With keys (0, 0.6) and (0.3, 1), t = 0.15 gives f = 0.5 and
    // a blended value of 0.8.
    a = b = &keys.front();
    f = 0.f;
    if (t <= keys.front().time) return;
    a = b = &keys.back();
    if (t >= keys.back().time) return;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            a = &keys[i - 1];
            b = &keys[i];
            const float span = b->time - a->time;
            f = span > 0.f ? (t - a->time) / span : 1.f;
            return;
        }
    }
}

// The key in force at `t` for properties that step: the last one reached, else the first.
const AnimKey& stepKey(const std::vector<AnimKey>& keys, float t) {
    // Keys are in time order, so the last match wins, also among keys of equal time. A key at 0.5
    // already counts at t = 0.499995.
    const AnimKey* k = &keys.front();
    for (const AnimKey& key : keys)
        if (key.time <= t + static_cast<float>(kTimeEpsilon)) k = &key;
    return *k;
}

}  // namespace

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller);
}

// --- parameters ---

int Animator::parameter(std::string_view name, AnimParameterKind kind) const {
    // Without a bound controller the lookup fails silently. A name of the wrong kind counts as
    // missing, and one warning per name covers both kinds until the next restart.
    if (!bound_) return -1;
    const int i = bound_->parameterIndex(name);
    if (i >= 0 && bound_->parameters[i].kind == kind) return i;
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        const char* const what = kind == AnimParameterKind::Trigger ? "trigger" : "bool";
        world().log().warning("Animator on '" + object().path() + "': controller '" + bound_->path +
                              "' has no " + what + " parameter '" + std::string(name) + "'");
    }
    return -1;
}

void Animator::setTrigger(std::string_view name) {
    if (const int i = parameter(name, AnimParameterKind::Trigger); i >= 0) values_[i] = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (const int i = parameter(name, AnimParameterKind::Trigger); i >= 0) values_[i] = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const int i = parameter(name, AnimParameterKind::Trigger);
    return i >= 0 && values_[i];
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int i = parameter(name, AnimParameterKind::Bool); i >= 0) values_[i] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, AnimParameterKind::Bool);
    return i >= 0 && values_[i];
}

// --- states ---

int Animator::layerCount() const {
    return static_cast<int>(clocks_.size());
}

const AnimState* Animator::currentState(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return nullptr;
    return &bound_->layers[layer].states[clocks_[layer].state];
}

std::string Animator::currentStateName(int layer) const {
    const AnimState* s = currentState(layer);
    return s ? s->name : std::string();
}

float Animator::currentStateLength(int layer) const {
    const AnimState* s = currentState(layer);
    return s ? s->length : 0.f;
}

float Animator::normalizedTime(int layer) const {
    const AnimState* s = currentState(layer);
    // The clock is not wrapped or clamped: 0.45 s into a state of 0.3 s gives 1.5.
    return s ? static_cast<float>(clocks_[layer].time / s->length) : 0.f;
}

bool Animator::play(std::string_view stateName, int layer) {
    // A newly assigned controller is bound first, so the name is looked up in it and not in the
    // old one. Parameter values set before this point belonged to the old binding and are dropped.
    if (controller != bound_) restart();
    const int state = bound_ && layer >= 0 && layer < layerCount()
                          ? bound_->layers[layer].stateIndex(stateName)
                          : -1;
    if (state < 0) {
        world().log().warning("Animator on '" + object().path() + "': no state '" +
                              std::string(stateName) + "' in layer " + std::to_string(layer) +
                              (bound_ ? " of '" + bound_->path + "'" : " (no controller)"));
        return false;
    }
    enter(layer, state);
    // Must follow enter(), which clears the flag. The next update then fires the events at 0 and
    // leaves the clock at 0 instead of adding a frame.
    clocks_[layer].fresh = true;
    applyPose();
    return true;
}

void Animator::enter(int layer, int state) {
    LayerClock& c = clocks_[layer];
    c.state = state;
    c.time = 0.0;
    c.fresh = false;
    // The counter runs across all layers and is not reset by a restart, so re-entering the same
    // state, or restarting the same controller, still gives a number that a caller in mid-update
    // sees as different.
    c.generation = ++entries_;
}

void Animator::restart() {
    // The bindings are kept on purpose of their base poses: a target based at x = 10 and moved by
    // 5 stands at 15, and binding it again there would take it to 20.
    bound_ = controller;
    warned_.clear();
    values_.clear();
    clocks_.clear();
    if (!bound_) return;
    // One value per parameter, in the controller's order, since transitions refer to them by
    // index. Triggers start unset whatever their initial value says.
    for (const AnimParameter& p : bound_->parameters)
        values_.push_back(p.kind == AnimParameterKind::Bool && p.initial);
    clocks_.resize(bound_->layers.size());
    for (size_t i = 0; i < clocks_.size(); ++i) {
        enter(static_cast<int>(i), bound_->layers[i].defaultState);
        clocks_[i].fresh = true;
    }
    applyPose();
}

// --- the frame ---

void Animator::boundMethods(std::vector<BoundMethod>& out) const {
    // Reads the assigned controller, not the bound one, so the methods can be listed before the
    // animator is first enabled.
    if (!controller) return;
    for (const AnimLayer& layer : controller->layers)
        for (const AnimState& state : layer.states)
            for (const AnimEvent& e : state.events)
                out.push_back({&object(), e.method, "controller"});
}

void Animator::onEnabled() {
    restart();
}

void Animator::onUpdate() {
    if (controller != bound_) restart();
    if (!bound_) return;
    const AnimatorControllerRef keep = bound_;  // event handlers may swap the controller
    const float dt = world().clock().deltaTime;
    // Once a handler has bound another controller, the remaining layers wait for the next update.
    // The restart that bound it has already written its pose.
    for (int i = 0; i < layerCount() && bound_ == keep; ++i)
        update(i, dt);
    if (bound_ == keep) applyPose();
}

void Animator::update(int layer, float dt) {
    // The clock is reached by index each time, because a handler that restarts the animator
    // rebuilds the vector and would leave a reference dangling.
    const uint64_t entry = clocks_[layer].generation;
    if (clocks_[layer].fresh) {
        clocks_[layer].fresh = false;
        // Starting from -1 puts a moment at 0 inside the half-open range, which a range starting
        // at 0 would leave out.
        fireEvents(layer, -1.0, 0.0);
    } else {
        const double from = clocks_[layer].time;
        clocks_[layer].time += dt;
        // Events go before transitions, so one at the very end of a state fires before an atEnd
        // transition leaves it. From 0.28 with a frame of 0.03, an event at 0.3 fires.
        fireEvents(layer, from, clocks_[layer].time);
    }
    // A handler that played a state or restarted the animator has had its say for this frame.
    if (layer >= layerCount() || clocks_[layer].generation != entry) return;
    // The entered state is not marked fresh: its events at 0 fire now and the next update adds a
    // full frame. Time past the old state's end is not carried over.
    if (takeTransition(layer)) fireEvents(layer, -1.0, 0.0);
}

bool Animator::takeTransition(int layer) {
    const AnimLayer& data = bound_->layers[layer];
    const LayerClock& c = clocks_[layer];
    const AnimState& state = data.states[c.state];
    const auto holds = [&](const AnimTransition& t) {
        if (t.trigger >= 0 && !values_[t.trigger]) return false;
        if (t.boolParam >= 0 && values_[t.boolParam] != t.boolValue) return false;
        // The clock keeps growing through the cycles of a looping state, so this holds from the
        // end of its first cycle onwards.
        if (t.atEnd && c.time + kTimeEpsilon < state.length) return false;
        return true;
    };
    const AnimTransition* taken = nullptr;
    for (const AnimTransition& t : data.anyState) {
        // Without a trigger the condition would hold again every frame: no restart then.
        if (holds(t) && !(t.to == c.state && t.trigger < 0)) {
            taken = &t;
            break;
        }
    }
    for (size_t i = 0; !taken && i < state.transitions.size(); ++i)
        if (holds(state.transitions[i])) taken = &state.transitions[i];
    if (!taken) return false;
    // Only the taken transition's trigger is cleared; one still waiting for a bool stays set.
    // Layers run in order and share the values, so a trigger used by layer 0 is gone for layer 1.
    if (taken->trigger >= 0) values_[taken->trigger] = false;
    // Must come before enter(), which replaces the state and zeroes its clock. Otherwise
    // properties that the next state does not animate would stop short of their end values.
    applyLayer(layer);  // the pose the state reached, its end pose for one that ran out
    enter(layer, taken->to);
    return true;
}

void Animator::fireEvents(int layer, double from, double to) {
    // Holds the controller alive while the loop refers to its state and events, even if a handler
    // replaces it.
    const AnimatorControllerRef keep = bound_;
    const AnimState& state = keep->layers[layer].states[clocks_[layer].state];
    if (state.events.empty() || to < from) return;
    const uint64_t entry = clocks_[layer].generation;
    const double length = state.length;
    // Non-looping states have one cycle; looping ones repeat their events every cycle.
    const double firstCycle = state.loop ? std::floor(std::max(from, 0.0) / length) : 0.0;
    // The tolerance lets a cycle that is about to begin count: with length 1 and a clock at
    // 0.999995, an event at 0 of the second cycle fires now.
    const double lastCycle = state.loop ? std::floor((to + kTimeEpsilon) / length) : 0.0;
    SceneObject& self = object();
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimEvent& e : state.events) {
            const double at = cycle * length + e.time;
            // Both ends are shifted alike, so a moment on the border of two frames fires in just
            // one. With length 1 and an event at 0.25, going from 0.9 to 2.3 fires it twice, at
            // 1.25 and 2.25.
            if (from < at - kTimeEpsilon && at - kTimeEpsilon <= to) {
                world().sendMessage(self, e.method, e.argument);
                // The handler left this state or entered it anew, so its remaining events are
                // dropped. The layer count is tested before the clock is indexed.
                if (bound_ != keep || layer >= layerCount() || clocks_[layer].generation != entry)
                    return;
            }
        }
    }
}

// --- poses ---

Animator::Binding& Animator::binding(const std::string& targetPath) {
    // The returned reference points into the vector and holds only until another path is added.
    for (auto& [path, b] : bindings_)
        if (path == targetPath) return b;
    Binding b;
    SceneObject* target = targetPath.empty() ? &object() : object().findChild(targetPath);
    if (target) {
        b.target = target;
        b.position = target->localPosition();
        b.rotation = target->localRotation();
        b.scale = target->localScale();
    } else {
        world().log().warning("Animator on '" + object().path() + "': controller '" + bound_->path +
                              "' animates '" + targetPath + "', which is not below the object");
    }
    // A path that was not found is stored too, with an empty target, so it is warned about once
    // and not searched for again.
    bindings_.emplace_back(targetPath, b);
    return bindings_.back().second;
}

void Animator::applyPose() {
    // Layers are written in ascending order, so where two animate the same property the later one
    // wins.
    for (int i = 0; i < layerCount(); ++i)
        applyLayer(i);
}

void Animator::applyLayer(int layer) {
    const AnimState& state = bound_->layers[layer].states[clocks_[layer].state];
    const double t = clocks_[layer].time, length = state.length;
    // At 2.5 s with length 1 a looping state is posed at 0.5, while a non-looping one stays at 1.
    const float local = static_cast<float>(state.loop ? std::fmod(t, length) : std::min(t, length));
    for (const AnimTrack& track : state.tracks)
        applyTrack(track, local);
}

void Animator::applyTrack(const AnimTrack& track, float time) {
    Binding& b = binding(track.target);
    SceneObject* target = b.target.get();
    // Covers a path that was not found as well as a target that no longer exists.
    if (!target) return;
    const AnimKey *a = nullptr, *z = nullptr;
    float f = 0.f;
    around(track.keys, time, a, z, f);
    const auto value = [&](int i) { return a->value[i] + (z->value[i] - a->value[i]) * f; };
    switch (track.property) {
        case AnimProperty::Position:
            // Offsets apply to the pose saved at binding, not the current one, so writing the same
            // moment twice does not add up.
            target->setLocalPosition(b.position + Vec3{value(0), value(1), value(2)});
            break;
        case AnimProperty::Rotation:
            target->setLocalRotation(b.rotation + value(0));
            break;
        case AnimProperty::Scale:
            target->setLocalScale(
                {b.scale.x * value(0), b.scale.y * value(1), b.scale.z * value(2)});
            break;
        case AnimProperty::Alpha:
            if (GroupFade* group = target->get<GroupFade>()) {
                group->setGroupAlpha(value(0));
            } else {
                for (Tintable* t : target->getAll<Tintable>()) {
                    // Only the alpha changes; the colour already on the tint stays.
                    Color c = t->tint();
                    c.a = value(0);
                    t->setTint(c);
                }
            }
            break;
        case AnimProperty::Color:
            for (Tintable* t : target->getAll<Tintable>())
                t->setTint({value(0), value(1), value(2), value(3)});
            break;
        case AnimProperty::Picture: {
            // Steps have their own key search because a picture cannot be blended; the setter is
            // called only on a change.
            const PictureRef& picture = stepKey(track.keys, time).picture;
            for (PictureHolder* p : target->getAll<PictureHolder>())
                if (p->picture() != picture) p->setPicture(picture);
            break;
        }
        case AnimProperty::Active: {
            const bool on = stepKey(track.keys, time).value[0] > 0.5f;
            if (target->activeFlag() != on) target->setActive(on);
            break;
        }
    }
}

void installAnimation(World& world) {
    world.types().add<Animator>("Animator");
}

}  // namespace tn
