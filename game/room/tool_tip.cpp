/*
 * Blinks a bay's Image by enabling and disabling it from one routine, which Show starts over on
 * each call. The Image's enabled state is the only record of being lit, and lit() reads it back.
 */
#include "game/room/tool_tip.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/state/player_options.h"

namespace {

constexpr int kBlinks = 3;
constexpr float kLitShare = 0.65f;  // of each blink, the part it is lit

}  // namespace

void ToolTip::describe(tn::ClassBuilder<ToolTip>& c) {
    c.field("seconds", &ToolTip::seconds);
    c.message("Show", &ToolTip::Show);
    c.routine("Blink", &ToolTip::Blink);
}

void ToolTip::onFirstFrame() {
    image_ = object().get<tn::Image>();
    if (!image_) world().log().error(object().path() + ": ToolTip: no Image to light");
    light(false);
}

void ToolTip::light(bool on) {
    if (tn::Image* image = image_.get()) image->setEnabled(on);
}

bool ToolTip::lit() const {
    const tn::Image* image = image_.get();
    return image && image->enabled();
}

void ToolTip::Show() {
    // Show may come before onFirstFrame has looked the Image up.
    if (!image_) image_ = object().get<tn::Image>();
    // Two copies running at once would switch the same Image against each other.
    stopRoutine("Blink");
    startRoutine("Blink");
}

tn::Routine ToolTip::Blink() {
    if (nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion)) {
        light(true);
        co_await tn::seconds(seconds);
        light(false);
        co_return;
    }
    // With 1.5 seconds each blink lasts 0.5: lit for 0.325, dark for 0.175.
    const float blink = seconds / kBlinks;
    for (int i = 0; i < kBlinks; ++i) {
        light(true);
        co_await tn::seconds(blink * kLitShare);
        light(false);
        co_await tn::seconds(blink * (1.f - kLitShare));
    }
}
