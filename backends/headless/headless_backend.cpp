#include "backends/headless/headless_backend.h"

#include <cmath>
#include <cstdio>

#include "backends/headless/file_preference_storage.h"
#include "engine/engine_setup.h"
#include "engine/render/render_system.h"

namespace tn {

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(std::move(options)), localClock_(options_.now) {
    std::unique_ptr<PreferenceStorage> storage;
    if (options_.preferencePath)
        storage = std::make_unique<FilePreferenceStorage>(*options_.preferencePath);
    preferences_ = std::make_unique<Preferences>(std::move(storage));

    PlatformServices services;
    services.preferences = preferences_.get();
    services.localClock = &localClock_;
    WorldConfig config{options_.assetDir, options_.assetOverlays, options_.randomSeed,
                       options_.screen};
    world_ = std::make_unique<World>(std::move(config), std::move(services));
    installEngine(*world_);
    if (RenderSystem* render = world_->system<RenderSystem>())
        render->setSink([this](const RenderList& list) { renderList_ = list; });
    if (options_.echoLog)
        world_->log().setSink([](const LogLine& l) {
            const char* level = l.level == LogLevel::Error     ? "error: "
                                : l.level == LogLevel::Warning ? "warning: "
                                                               : "";
            std::fprintf(stderr, "%s%s\n", level, l.text.c_str());
        });
    preferences_->load([this](const std::string& w) { world_->log().warning(w); });
}

HeadlessBackend::~HeadlessBackend() {
    world_.reset();
    preferences_->flush([](const std::string&) {});
}

void HeadlessBackend::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->step(options_.frameTime);
}

int HeadlessBackend::framesFor(float seconds) const {
    const double frames = static_cast<double>(seconds) / options_.frameTime;
    return static_cast<int>(std::ceil(frames - 1e-6));
}

void HeadlessBackend::stepSeconds(float seconds) {
    stepFrames(framesFor(seconds));
}

}  // namespace tn
