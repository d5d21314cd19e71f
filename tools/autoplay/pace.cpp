/*
 * Fills a Pace from the JSON settings, starting from the struct's defaults and giving the reader a
 * lower bound for each key.
 */
#include "tools/autoplay/pace.h"

#include "engine/core/settings_file.h"

namespace tn::autoplay {

Pace readPace(Resources& resources, std::vector<std::string>& errors) {
    Pace pace;
    SettingsFile file(resources, "settings/autoplay.json");
    file.number("thinkSeconds", pace.thinkSeconds, 0.f, "a number of seconds, 0 or more");
    file.number("pointerSpeed", pace.pointerSpeed, 1.f, "a number of pixels per second, 1 or more");
    file.number("tapSeconds", pace.tapSeconds, 0.f, "a number of seconds, 0 or more");
    // Replaces whatever the caller's vector held before.
    errors = file.finish();
    return pace;
}

}  // namespace tn::autoplay
