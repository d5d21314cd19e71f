/*
 * Builds a host whose callbacks write back into this object, so opened addresses, sleep requests
 * and vibration patterns are recorded instead of reaching a device. The host is given the local
 * clock by pointer, so a date set between frames shows at its next read. Every step passes the
 * same frame time.
 */
#include "backends/headless/headless_backend.h"

#include <cmath>
#include <cstdio>

#include "backends/desktop/file_preference_storage.h"
#include "engine/render/render_system.h"

namespace tn {

HostConfig HeadlessBackend::hostConfig() {
    const HeadlessOptions& options = options_;
    HostConfig config;
    config.assetDir = options.assetDir;
    config.assetOverlays = options.assetOverlays;
    config.packDir = options.packDir;
    config.randomSeed = options.randomSeed;
    config.screen = options.screen;
    config.safeArea = options.safeArea;
    config.pixelsPerCssPixel = options.pixelsPerCssPixel;
    if (options.preferencePath)
        config.preferenceStorage = std::make_unique<FilePreferenceStorage>(*options.preferencePath);
    config.localClock = &localClock_;
    config.openUrl = [this](const std::string& url) { openedUrls_.push_back(url); };
    config.setScreenNeverSleeps = [this](bool on) { screenNeverSleeps_ = on; };
    config.install = options.install;
    if (options_.vibrates)
        config.vibrate = [this](const std::vector<int>& pattern) {
            vibrations_.push_back(pattern);
        };
    config.progressNotKept = options.progressNotKept;
    if (options.echoLog)
        config.logSink = [](const LogLine& l) {
            const char* level = l.level == LogLevel::Error     ? "error: "
                                : l.level == LogLevel::Warning ? "warning: "
                                                               : "";
            std::fprintf(stderr, "%s%s\n", level, l.text.c_str());
        };
    return config;
}

// host_ is declared last and so built last: hostConfig() needs options_ and the clock ready, and
// its callbacks need their vectors.
HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(std::move(options)), localClock_(options_.now), host_(hostConfig()) {}

const RenderList& HeadlessBackend::renderList() const {
    const RenderSystem* render = host_.world().system<RenderSystem>();
    return render ? render->lastList() : noList_;
}

void HeadlessBackend::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        host_.frame(options_.frameTime);
}

// Rounds up to whole frames, less a tolerance for float error: 0.3 s at 0.1 s a frame divides to
// about 3.00000007, which would otherwise give 4 frames, not 3.
int HeadlessBackend::framesFor(float seconds) const {
    const double frames = static_cast<double>(seconds) / options_.frameTime;
    return static_cast<int>(std::ceil(frames - 1e-6));
}

}  // namespace tn
