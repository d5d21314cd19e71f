#pragma once
// The deterministic backend that drives tests and the headless game: a fixed frame time, an
// injectable local date and time, seeded random numbers and an optional preference file. It
// is a thin adapter on the Host, as every backend is; tests reach the host and the world
// through it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/fixed_local_clock.h"
#include "engine/core/world.h"
#include "engine/render/render_list.h"
#include "host/frame_stepper.h"
#include "host/host.h"

namespace tn {

class Preferences;

struct HeadlessOptions {
    std::string assetDir = "assets";
    std::vector<std::string> assetOverlays;  // searched before assetDir
    std::string packDir;  // assetDir's content packs (engine/core/resources.h); empty: none
    // A preference file to load and flush to; none keeps preferences in memory.
    std::optional<std::string> preferencePath;
    uint32_t randomSeed = 5489u;
    float frameTime = 1.f / 60.f;
    ScreenSize screen{1280, 720};
    ScreenInsets safeArea;
    float pixelsPerCssPixel = 1.f;  // a phone's browser has 2 or 3
    DateTime now{2026, 12, 22, 18, 46, 3};
    // The application's own types, installed after the engine's (HostConfig::install); the
    // game passes its set-up. Empty: the engine alone.
    std::function<void(World&)> install;
    // Echo the debug log to standard error.
    bool echoLog = false;
    // Act as a device that vibrates (the pulses are kept in vibrations()).
    bool vibrates = false;
    // See HostConfig::progressNotKept.
    std::function<void(const std::string& why)> progressNotKept;
};

class HeadlessBackend : public FrameStepper {
public:
    explicit HeadlessBackend(HeadlessOptions options);
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Host& host() override { return host_; }
    World& world() { return host_.world(); }
    Preferences& preferences() { return host_.preferences(); }
    FixedLocalClock& localClock() { return localClock_; }
    float frameTime() const { return options_.frameTime; }
    // What the last frame handed over to draw (the render system's own list, not a copy).
    const RenderList& renderList() const override;
    // Every web address the game asked the platform to open, in order (nothing is opened).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Every vibration pattern the game asked for, in order (with `vibrates` set).
    const std::vector<std::vector<int>>& vibrations() const { return vibrations_; }
    // Whether the game last asked to keep the screen from sleeping (false until it asks).
    bool screenNeverSleeps() const { return screenNeverSleeps_; }

    // Frames of the fixed frame time, through Host::frame.
    void stepFrames(int frames) override;
    int framesFor(float seconds) const override;
    bool setLocalDate(const DateTime& now) override {
        localClock_.set(now);
        return true;
    }

private:
    HostConfig hostConfig();

    HeadlessOptions options_;
    FixedLocalClock localClock_;  // before the host, which reads it
    RenderList noList_;           // for a world without rendering
    std::vector<std::string> openedUrls_;
    std::vector<std::vector<int>> vibrations_;
    bool screenNeverSleeps_ = false;
    Host host_;
};

}  // namespace tn
