#pragma once
// Plays an animation state machine read from data (the format is in animator_controller.h).
// Game code sets parameters and plays states by name; the machine advances in the per-frame step
// by the scaled frame time, fires its events as named messages to its own object and writes its
// tracks' poses. Data: {"type": "Animator", "controller": "Animations/Door"}.
//
// Triggers stay set until a transition takes them or they are reset. Each time the animator is
// enabled (its object activated) it starts over: parameters at their initial values, every layer
// in its default state, that pose written at once. A state entered by a transition starts at 0
// in that update; one entered by play() or on enabling starts at 0 in the next update. Then its
// clock grows by the frame time in every update.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace tn {

class Animator : public Component {
public:
    AnimatorControllerRef controller;

    static void describe(ClassBuilder<Animator>& c);

    // Unknown parameter names are logged once and otherwise ignored.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Enters the state at its start (again, if it plays already); false when there is no such
    // state or layer.
    bool play(std::string_view stateName, int layer = 0);

    int layerCount() const;
    // Empty, 0 and 0 without a controller or for an unknown layer.
    std::string currentStateName(int layer = 0) const;
    // Seconds the state that the layer plays now lasts.
    float currentStateLength(int layer = 0) const;
    // Time in the state over its length; past 1 once a state has run to its end (and in a
    // looping state's later cycles).
    float normalizedTime(int layer = 0) const;

    void onEnabled() override;
    void onUpdate() override;
    // Every event's method, on the animator's own object.
    void boundMethods(std::vector<BoundMethod>& out) const override;

private:
    struct LayerClock {
        int state = 0;
        double time = 0.0;
        bool fresh = true;        // entered outside an update, clock not started
        uint64_t generation = 0;  // which entry this is, so an event handler's play() is seen
    };
    struct Binding {
        ObjectRef target;
        Vec3 position;
        float rotation = 0.f;
        Vec3 scale{1.f, 1.f, 1.f};
    };

    void restart();
    void enter(int layer, int state);
    void update(int layer, float dt);
    bool takeTransition(int layer);
    // Fires the events of the layer's state whose moments lie in (from, to].
    void fireEvents(int layer, double from, double to);
    void applyPose();
    void applyLayer(int layer);
    void applyTrack(const AnimTrack& track, float time);
    Binding& binding(const std::string& targetPath);
    int parameter(std::string_view name, AnimParameterKind kind) const;
    const AnimState* currentState(int layer) const;

    AnimatorControllerRef bound_;  // the controller the working state below belongs to
    std::vector<bool> values_;     // by parameter index
    std::vector<LayerClock> clocks_;
    std::vector<std::pair<std::string, Binding>> bindings_;  // by target path
    uint64_t entries_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

// Registers "Animator" and the controller cache.
void installAnimation(World& world);

}  // namespace tn
