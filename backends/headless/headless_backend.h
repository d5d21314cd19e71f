#pragma once
// The deterministic backend that drives tests and the headless game: a fixed frame time, an
// injectable local date and time, seeded random numbers and an optional preference file.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/fixed_local_clock.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_list.h"

namespace tn {

struct HeadlessOptions {
    std::string assetDir = "assets";
    std::vector<std::string> assetOverlays;  // searched before assetDir
    // A preference file to load and flush to; none keeps preferences in memory.
    std::optional<std::string> preferencePath;
    uint32_t randomSeed = 5489u;
    float frameTime = 1.f / 60.f;
    ScreenSize screen{1280, 720};
    DateTime now{2026, 12, 22, 18, 46, 3};
    // Echo the debug log to standard error.
    bool echoLog = false;
};

class HeadlessBackend {
public:
    explicit HeadlessBackend(HeadlessOptions options);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    World& world() { return *world_; }
    Preferences& preferences() { return *preferences_; }
    FixedLocalClock& localClock() { return localClock_; }
    float frameTime() const { return options_.frameTime; }
    // What the last frame handed over to draw.
    const RenderList& renderList() const { return renderList_; }

    void stepFrames(int frames);
    // As many whole frames as it takes for the clock to advance by at least `seconds`.
    void stepSeconds(float seconds);
    int framesFor(float seconds) const;

private:
    HeadlessOptions options_;
    FixedLocalClock localClock_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<World> world_;
    RenderList renderList_;
};

}  // namespace tn
