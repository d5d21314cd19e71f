// Drag onto a slot: a star the pointer carries, which stays in the slot when it is let go close
// enough to it and goes back where it was when it is not. The engine routes the pointer to the
// topmost collider under it and says when a press becomes a drag.

#include <cmath>
#include <cstdio>

#include "backends/headless/headless_backend.h"
#include "engine/core/field_codec.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

class Draggable : public tn::Component {
public:
    tn::ObjectRef slot;        // where it belongs: a path in the scene file
    float snapDistance = 1.f;  // world units from the slot that count as in it

    static void describe(tn::ClassBuilder<Draggable>& c) {
        c.field("slot", &Draggable::slot).field("snapDistance", &Draggable::snapDistance);
    }
    tn::PointerMask pointerEvents() const override {
        return tn::PointerEventKind::BeginDrag | tn::PointerEventKind::Drag |
               tn::PointerEventKind::EndDrag;
    }
    void onBeginDrag(const tn::PointerEvent&) override { home = object().position(); }
    void onDrag(const tn::PointerEvent& e) override { object().setPosition(under(e)); }
    void onEndDrag(const tn::PointerEvent& e) override {
        const tn::SceneObject* target = slot.get();
        const tn::Vec3 at = under(e);
        if (target && distance(at, target->position()) <= snapDistance) {
            object().setPosition(target->position());
            std::printf("drag to slot: in the slot\n");
        } else {
            object().setPosition(home);
            std::printf("drag to slot: too far from the slot, back home\n");
        }
    }

private:
    // The world point under the pointer, at the star's own depth.
    tn::Vec3 under(const tn::PointerEvent& e) {
        tn::Vec3 p = tn::mainScreenToWorld(world(), {e.position.x, e.position.y, 0.f});
        p.z = object().position().z;
        return p;
    }
    static float distance(tn::Vec3 a, tn::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    tn::Vec3 home;
};

// A finger pressed at `from`, moved in ten steps to `to` and lifted, one frame each.
void carry(tn::HeadlessBackend& backend, tn::Vec2 from, tn::Vec2 to) {
    backend.host().pointer(0, tn::PointerPhase::Pressed, from);
    backend.stepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        const float f = static_cast<float>(i) / 10.f;
        backend.host().pointer(0, tn::PointerPhase::Moved, from + (to - from) * f);
        backend.stepFrames(1);
    }
    backend.host().pointer(0, tn::PointerPhase::Released, to);
    backend.stepFrames(1);
}

int main() {
    tn::HeadlessOptions options;  // 1280x720: the camera shows 10 units high, 72 pixels a unit
    options.assetDir = DRAG_TO_SLOT_ASSETS;
    tn::HeadlessBackend backend(options);
    tn::World& world = backend.world();
    world.types().add<Draggable>("Draggable");
    if (!world.loadSceneNow("Slots")) return 1;
    const tn::SceneObject& star = *world.find("Star");
    const tn::Vec3 start = star.position();

    carry(backend, {352, 360}, {640, 400});  // from (-4, 0) to the middle: 3.6 units short
    const bool cameBack = star.position().x == start.x && star.position().y == start.y;
    carry(backend, {352, 360}, {840, 370});  // to just beside the slot at (3, 0)
    const bool snapped = star.position().x == 3.f && star.position().y == 0.f;
    return cameBack && snapped ? 0 : 1;
}
