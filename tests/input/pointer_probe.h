/*
 * Turns routed pointer events into plain log lines, so that a test can compare them with a list of
 * strings. The mask built from `events` tells the input system which hooks the component answers,
 * and each hook passes through say(), which keeps the event before it writes the line. The tests
 * call registerPointerProbe() before they load a scene, so that its data can name the component.
 */
#pragma once
// A component that answers the pointer events named in its "events" field (all of them when
// the list is empty) by writing "label:event" to the world log; with "hideOnTap" a tap also
// deactivates its object.

#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"

namespace tn::test {

class PointerProbe : public Component {
public:
    std::string label = "probe";
    std::vector<std::string> events;
    bool hideOnTap = false;

    static void describe(ClassBuilder<PointerProbe>& c) {
        c.field("label", &PointerProbe::label)
            .field("events", &PointerProbe::events)
            .field("hideOnTap", &PointerProbe::hideOnTap);
    }

    // Names listed in `events` are joined into one mask: "tap" and "drag" give the Tap and Drag
    // bits. A name outside the table adds no bit and raises no error.
    PointerMask pointerEvents() const override {
        static const std::pair<const char*, PointerEventKind> kNames[] = {
            {"tap", PointerEventKind::Tap},
            {"down", PointerEventKind::Down},
            {"up", PointerEventKind::Up},
            {"exit", PointerEventKind::Exit},
            {"beginDrag", PointerEventKind::BeginDrag},
            {"drag", PointerEventKind::Drag},
            {"endDrag", PointerEventKind::EndDrag}};
        PointerMask mask = 0;
        for (const auto& [name, kind] : kNames)
            if (events.empty() || std::find(events.begin(), events.end(), name) != events.end())
                mask |= static_cast<PointerMask>(kind);
        return mask;
    }

    void onTap(const PointerEvent& e) override {
        say("tap", e);
        // Comes after say(), so the tap is logged before the object goes inactive.
        if (hideOnTap) object().setActive(false);
    }
    void onPointerDown(const PointerEvent& e) override { say("down", e); }
    void onPointerUp(const PointerEvent& e) override { say("up", e); }
    void onPointerExit(const PointerEvent& e) override { say("exit", e); }
    void onBeginDrag(const PointerEvent& e) override {
        say("beginDrag", e);
        lastDrag = e;
    }
    void onDrag(const PointerEvent& e) override {
        say("drag", e);
        lastDrag = e;
    }
    void onEndDrag(const PointerEvent& e) override { say("endDrag", e); }

    // The latest begin-drag or drag. End-drag leaves it alone, so a test can still read where a
    // cancelled drag was carried back to.
    PointerEvent lastDrag;
    PointerEvent last;  // of any kind

private:
    void say(const char* what, const PointerEvent& e) {
        last = e;
        world().log().info(label + ":" + what);
    }
};

inline void registerPointerProbe(World& w) {
    w.types().add<PointerProbe>("PointerProbe");
}

}  // namespace tn::test
