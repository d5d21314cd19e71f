#pragma once
// The game in a browser page: a thin adapter that the page's script drives through the C
// functions of apps/tidynest-web. It makes the host with the browser's services (preferences
// in local storage, the local clock, the URL opener, the screen wake lock, the log on the
// console), draws each frame on the page's canvas (canvas_drawer.h) and feeds the sound to
// WebAudio (web_audio.h).
//
// The page calls, all on the main thread between frames:
//   frame(seconds)               from requestAnimationFrame, the real time since the last one
//                                (the host clamps a long one); none while hidden. Returns the
//                                canvas pixels it drew again: 0 when nothing on screen changed
//   redrawAll()                  the canvas was lost or cleared: the next frame draws it whole
//   pointer(id, phase, x, y, k)  canvas device pixels, y down; a touch (a finger takes what
//                                lies near) or the mouse (exact)
//   back()                       the phone's back gesture or button, Escape
//   resize(width, height)        the canvas's device pixels: the game's screen from then on
//   setScreenMetrics(ratio, ins) canvas pixels per CSS pixel and the page's safe area
//                                (env(safe-area-inset-*), CSS pixels from each edge)
//   pause() / resume()           the page hidden or shown (pause flushes the preferences)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backends/web/browser_canvas.h"
#include "backends/web/browser_clock.h"
#include "backends/web/canvas_drawer.h"
#include "backends/web/web_audio.h"
#include "host/host.h"

namespace tn {

struct WebOptions {
    std::string assetDir = "/assets";
    // The content packs (build/web/packs, tools/pack_content) when the site ships them; without
    // them the loose assets are read.
    std::string packDir = "/packs";
    // A folder searched before the assets (the browser tests' own scenes); empty for none.
    std::string overlayDir;
    std::string firstScene = "Intro";
    uint32_t randomSeed = 5489u;
    // The application's own types, installed after the engine's (HostConfig::install).
    std::function<void(World&)> install;
};

class WebBackend {
public:
    explicit WebBackend(const WebOptions& options);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // False, with the reason in the log, when the first scene cannot be loaded.
    bool started() const { return started_; }

    int64_t frame(float seconds);
    void redrawAll() { drawer_.redrawAll(); }
    // Draws the last frame again, whole, at once: the browser tests compare it with what the
    // region redraws left on the canvas.
    void drawWholeAgain();
    void pointer(int id, PointerPhase phase, float canvasX, float canvasY, PointerKind kind);
    void back() { host_->backKey(); }
    void resize(int canvasWidth, int canvasHeight);
    void setScreenMetrics(float pixelsPerCssPixel, ScreenInsets cssInsets);
    void pause() { host_->pause(); }
    void resume() { host_->resume(); }

    // Where a player would touch the active object at `path`, in canvas device pixels; false
    // when there is none. For the browser tests and for looking around in the console.
    bool locate(const std::string& path, float& canvasX, float& canvasY);
    // Seconds of game time so far (scaled, as the game's waits count it). The browser tests
    // wait on it rather than on the wall clock, which a slow machine stretches.
    double gameTime() const { return host_->world().clock().time; }

    Host& host() { return *host_; }

private:
    static HostConfig hostConfig(const WebOptions& options, const LocalClock& clock, int audioRate);

    BrowserCanvas canvas_;
    CanvasDrawer drawer_;
    BrowserClock clock_;
    WebAudio audio_;
    std::unique_ptr<Host> host_;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    int64_t drewPixels_ = 0;  // by the frame being run
    bool started_ = false;
};

}  // namespace tn
