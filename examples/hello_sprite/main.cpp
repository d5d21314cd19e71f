// Hello sprite: one scene with a star, and a component of our own that turns the star when it
// is tapped. The scene and the picture are data (assets/); this file is all the code there is.

#include <cstdio>

#include "backends/headless/headless_backend.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"

// A component: its fields are read from the scene file, the engine calls its hooks.
class Spin : public tn::Component {
public:
    float degrees = 10.f;

    static void describe(tn::ClassBuilder<Spin>& c) { c.field("degrees", &Spin::degrees); }
    tn::PointerMask pointerEvents() const override {
        return static_cast<tn::PointerMask>(tn::PointerEventKind::Tap);
    }
    void onTap(const tn::PointerEvent&) override { object().rotate(degrees); }
};

int main() {
    tn::HeadlessOptions options;  // 1280x720 at 60 frames a second, no window, the engine alone
    options.assetDir = HELLO_SPRITE_ASSETS;
    tn::HeadlessBackend backend(options);
    tn::World& world = backend.world();
    world.types().add<Spin>("Spin");  // before a scene names it
    if (!world.loadSceneNow("Hello")) return 1;

    // A tap in the middle of the screen, where the camera sees the star, as a backend sends it.
    backend.host().pointer(0, tn::PointerPhase::Pressed, {640, 360});
    backend.host().pointer(0, tn::PointerPhase::Released, {640, 360});
    backend.stepFrames(1);

    const float turned = world.find("Star")->rotation();
    std::printf("hello sprite: the star turned %g degrees\n", turned);
    return turned == 15.f ? 0 : 1;
}
