/*
 * Gives animation tests something to animate and something to receive events. Tracks change a tint
 * through the Tintable interface, while controller events arrive by message name and each leaves a
 * log line stamped with the frame count. Both types must be registered with a world before a scene
 * that names them is loaded.
 */
#pragma once
// Small components for animation tests: a tint that tracks can fade, and a listener that logs
// the animation events it receives with the frame they arrived in.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/render/tintable.h"

namespace tn::test {

class Swatch : public Component, public Tintable {
public:
    Color color;

    static void describe(ClassBuilder<Swatch>& c) { c.field("color", &Swatch::color); }
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
};

class AnimListener : public Component {
public:
    bool closeOnMenuClosed = false;

    static void describe(ClassBuilder<AnimListener>& c) {
        c.field("closeOnMenuClosed", &AnimListener::closeOnMenuClosed);
        // The strings are the method names that events use in controller data; Halfway takes an
        // integer and Shut a string from the event.
        c.message("Halfway", &AnimListener::Halfway)
            .message("Opened", &AnimListener::Opened)
            .message("Shut", &AnimListener::Shut)
            .message("Knocked", &AnimListener::Knocked)
            .message("Flicker", &AnimListener::Flicker)
            .message("MenuOpened", &AnimListener::MenuOpened)
            .message("MenuClosed", &AnimListener::MenuClosed);
    }

    void Halfway(int32_t n) { say("Halfway " + std::to_string(n)); }
    void Opened() { say("Opened"); }
    void Shut(std::string s) { say("Shut " + s); }
    void Knocked() { say("Knocked"); }
    void Flicker() { say("Flicker"); }
    void MenuOpened() { say("MenuOpened"); }
    void MenuClosed() {
        say("MenuClosed");
        // The log line is written first, so it is there even when the handler switches its own
        // object off.
        if (closeOnMenuClosed) object().setActive(false);
    }

private:
    // AnimatorTest::at() builds the same " @frame" ending, so the two must change together.
    void say(const std::string& what) {
        world().log().info(what + " @" + std::to_string(world().clock().frameCount));
    }
};

inline void registerAnimProbes(World& w) {
    w.types().add<Swatch>("Swatch");
    w.types().add<AnimListener>("AnimListener");
}

}  // namespace tn::test
