// Routine waits: a lamp that blinks three times by a routine, a function that waits with
// co_await and goes on where it left off. The clock is the headless one, 60 frames a second, so
// the frames each step happens on are always the same.

#include <cstdio>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "engine/core/field_codec.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

class Blinker : public tn::Component {
public:
    int times = 3;
    float seconds = 0.5f;       // lit for this long, then dark for as long
    std::vector<uint64_t> lit;  // the frames it lit up on

    static void describe(tn::ClassBuilder<Blinker>& c) {
        c.field("times", &Blinker::times).field("seconds", &Blinker::seconds);
        c.routine("Blink", &Blinker::Blink);  // startable by name, from code or from data
    }
    void onFirstFrame() override { startRoutine("Blink"); }

    tn::Routine Blink() {
        for (int i = 0; i < times; ++i) {
            setLit(true);
            lit.push_back(world().clock().frameCount);
            co_await tn::seconds(seconds);  // the rest of the game runs meanwhile
            setLit(false);
            co_await tn::seconds(seconds);
        }
        co_await tn::nextFrame();
        std::printf("routine waits: done on frame %llu\n",
                    static_cast<unsigned long long>(world().clock().frameCount));
    }

private:
    // Its own object's renderer: a routine may use its component freely across waits.
    void setLit(bool on) {
        if (auto* r = object().get<tn::SpriteRenderer>())
            r->color = on ? tn::Color::white() : tn::Color{0.2f, 0.2f, 0.2f, 1.f};
    }
};

int main() {
    tn::HeadlessOptions options;
    options.assetDir = ROUTINE_WAITS_ASSETS;
    tn::HeadlessBackend backend(options);
    tn::World& world = backend.world();
    world.types().add<Blinker>("Blinker");
    if (!world.loadSceneNow("Lamp")) return 1;

    backend.stepFrames(200);  // a little over three seconds
    const Blinker* blinker = world.find("Lamp")->get<Blinker>();
    for (const uint64_t frame : blinker->lit)
        std::printf("lit on frame %llu\n", static_cast<unsigned long long>(frame));
    // A wait of 0.5 s is 30 frames: lit on frames 1, 61 and 121, still running on none.
    const bool right =
        blinker->lit == std::vector<uint64_t>{1, 61, 121} && !blinker->isRunning("Blink");
    return right ? 0 : 1;
}
