/*
 * Sums the rate of each counted frame and, when a countdown runs out, hands the mean to Show and
 * starts a new round. onFirstFrame has to come before onUpdate, since it finds the text element
 * and starts the countdown. Without a text element the counting goes on, but Show returns early.
 */
#include "game/util/fps_counter.h"

#include <cstdio>

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace {

constexpr tn::Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr tn::Color kYellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
constexpr tn::Color kGreen{0.f, 1.f, 0.f, 1.f};

}  // namespace

void FPS_Counter::describe(tn::ClassBuilder<FPS_Counter>& c) {
    c.field("updateInterval", &FPS_Counter::updateInterval);
}

void FPS_Counter::onFirstFrame() {
    timeleft = updateInterval;
    FPS_Text = object().get<tn::Text>();
    if (!FPS_Text)
        world().log().error("FPS_Counter on '" + object().path() +
                            "': the object has no Text to show the frame rate on");
}

void FPS_Counter::onUpdate() {
    const tn::FrameClock& clock = world().clock();
    if (clock.deltaTime <= 0.f) return;
    timeleft -= clock.deltaTime;
    // A frame of 0.02 s at time scale 1 adds 1 / 0.02 = 50.
    accum += clock.timeScale / clock.deltaTime;
    ++frames;
    if (timeleft <= 0.f) {
        Show(accum / static_cast<float>(frames));
        accum = 0.f;
        frames = 0;
        timeleft = updateInterval;
    }
}

void FPS_Counter::Show(float fps) {
    if (!FPS_Text) return;
    char line[48];
    std::snprintf(line, sizeof line, "%.2f FPS", static_cast<double>(fps));
    FPS_Text->text = line;
    FPS_Text->color = fps < 15.f ? kRed : fps < 25.f ? kYellow : kGreen;
}
