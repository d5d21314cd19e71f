/*
 * Forwards a backend's calls to one world and its systems, and ties the stored preferences to that
 * world's life. Two flags gate the calls: pausing stops frames but still lets input queue, while
 * quitting stops frames, input and later pause or resume calls for good. Both end in a flush that
 * also checks whether progress is still being kept. Systems are looked up on each call, so without
 * one the call does nothing, or gives silence for audio.
 */
#include "host/host.h"

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/engine_setup.h"
#include "engine/input/input_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_system.h"

namespace tn {

Host::Host(HostConfig config)
    : preferences_(std::make_unique<Preferences>(std::move(config.preferenceStorage))),
      progressNotKept_(std::move(config.progressNotKept)) {
    PlatformServices services;
    // A raw pointer: the preferences must outlive the world, which the destructor ensures by its
    // order.
    services.preferences = preferences_.get();
    services.localClock = config.localClock;
    services.openUrl = std::move(config.openUrl);
    services.setScreenNeverSleeps = std::move(config.setScreenNeverSleeps);
    services.vibrate = std::move(config.vibrate);
    WorldConfig worldConfig{std::move(config.assetDir), std::move(config.assetOverlays),
                            config.randomSeed, config.screen, std::move(config.packDir)};
    world_ = std::make_unique<World>(std::move(worldConfig), std::move(services));
    world_->setSafeArea(config.safeArea);
    world_->setPixelsPerCssPixel(config.pixelsPerCssPixel);
    // The sink first: what goes wrong while installing and loading is worth seeing.
    if (config.logSink) world_->log().setSink(std::move(config.logSink));
    installEngine(*world_);
    if (config.install) config.install(*world_);
    if (config.audioSampleRate > 0)
        if (AudioSystem* audio = world_->system<AudioSystem>())
            audio->setOutputRate(config.audioSampleRate);
    preferences_->load([this](const std::string& w) { world_->log().warning(w); });
    // The callback can run here, before the constructor has returned, so it must not rely on a
    // finished host.
    tellIfProgressIsNotKept();
}

Host::~Host() {
    // The world goes first because its services point at the preferences. Its log goes with it, so
    // the flush below drops its warnings.
    world_.reset();
    // What the last frames stored must not be lost, quit or not.
    preferences_->flush([](const std::string&) {});
}

void Host::frame(float seconds) {
    if (paused_ || quit_) return;
    world_->step(seconds);
}

void Host::pointer(int id, PointerPhase phase, Vec2 position, PointerKind kind) {
    if (quit_) return;
    if (InputSystem* input = world_->system<InputSystem>())
        input->queuePointer({id, phase, position, kind});
}

void Host::backKey() {
    if (quit_) return;
    if (InputSystem* input = world_->system<InputSystem>()) input->queueBackKey();
}

void Host::resize(ScreenSize screen) {
    if (screen.width <= 0 || screen.height <= 0) return;  // a minimised window
    // Must come before setScreen, while the world still reports the old size: halving the width
    // from 1280 to 640 takes a queued x of 320 to 160.
    if (InputSystem* input = world_->system<InputSystem>())
        input->rescalePointers(world_->screen(), screen);
    world_->setScreen(screen);
}

void Host::setSafeArea(ScreenInsets insets) {
    world_->setSafeArea(insets);
}

void Host::setPixelsPerCssPixel(float ratio) {
    world_->setPixelsPerCssPixel(ratio);
}

void Host::pause() {
    if (paused_ || quit_) return;
    paused_ = true;
    world_->applicationPaused(true);  // live pointers are cancelled first
    // A paused game may be killed without another word: what it stored must be on disk.
    flushPreferences();
}

void Host::resume() {
    if (!paused_ || quit_) return;
    paused_ = false;
    world_->applicationPaused(false);
}

void Host::quit() {
    if (quit_) return;
    // Set before the hooks run, so a hook that calls quit() again returns at once.
    quit_ = true;
    world_->applicationQuitting();
    flushPreferences();
}

void Host::flushPreferences() {
    preferences_->flush([this](const std::string& w) { world_->log().warning(w); });
    tellIfProgressIsNotKept();
}

void Host::tellIfProgressIsNotKept() {
    if (!progressNotKept_ || preferences_->progressNotKept().empty()) return;
    // Emptied before the call, so a flush made from inside the callback cannot report a second
    // time.
    const auto tell = std::exchange(progressNotKept_, nullptr);  // once in a run
    tell(preferences_->progressNotKept());
}

void Host::setRenderSink(RenderSink sink) {
    if (RenderSystem* render = world_->system<RenderSystem>()) render->setSink(std::move(sink));
}

void Host::mixAudio(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    if (AudioSystem* audio = world_->system<AudioSystem>())
        audio->mix(out, frames, sampleRate);
    else
        std::fill(out, out + frames, 0.f);
}

}  // namespace tn
