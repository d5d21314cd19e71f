#pragma once
// The running application, the one thing every backend drives. The host owns the world,
// installs the engine and the application's own types (HostConfig::install), loads the
// preferences at start and flushes them when the application goes to the background, quits or
// goes away. A backend is a thin adapter: it turns the platform's events into the calls below
// and draws what the render sink receives.
//
// Threads: every call comes from the main thread, between frames (never from inside a hook or
// a handler, never from another thread). Audio is pushed: the backend calls mixAudio on the
// main thread and queues the samples to its device; it never lets an audio callback thread
// pull from the host.
//
// A backend's loop, in full:
//
//   Host host(std::move(config));            // scene loads are the game's own business
//   host.setRenderSink([&](const RenderList& list) { draw(list); });
//   host.world().loadSceneNow("Intro");
//   while (running) {
//       for (each platform event) {
//           pointer pressed / moved / released -> host.pointer(id, phase, position, kind)
//           touch taken away by the system      -> host.pointer(id, PointerPhase::Cancelled, at)
//           back key (Escape)                   -> host.backKey()
//           window resized                      -> host.resize({width, height})
//           focus lost / app to the background  -> host.pause()
//           focus back / app to the foreground  -> host.resume()
//           close requested                     -> host.quit(); running = false
//       }
//       host.frame(secondsSinceLastFrame);   // the render sink is called inside
//       host.mixAudio(buffer, frames, deviceRate) and queue the buffer, as the device needs
//   }
//
// Positions are screen pixels, origin bottom-left, y up; the backend flips its own y. Pointer
// ids are the backend's own (the mouse, one id per finger); the host forgets a pointer when it
// is released or cancelled, so ever-growing touch ids cost nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/raw_pointer.h"
#include "engine/render/render_list.h"

namespace tn {

class LocalClock;
class Preferences;
class PreferenceStorage;

struct HostConfig {
    std::string assetDir = "assets";
    std::vector<std::string> assetOverlays;  // searched before assetDir
    std::string packDir;  // assetDir's content packs (engine/core/resources.h); empty: none
    uint32_t randomSeed = 5489u;
    ScreenSize screen{1280, 720};
    // The parts of the screen a notch or rounded corners cover (none by default), and screen
    // pixels per CSS pixel (how large a fingertip is on it): see resize() and the setters.
    ScreenInsets safeArea;
    float pixelsPerCssPixel = 1.f;
    // Where preferences live; none keeps them in memory for this run only.
    std::unique_ptr<PreferenceStorage> preferenceStorage;
    // The player's local date and time. Owned by the backend; must outlive the host.
    const LocalClock* localClock = nullptr;
    // Platform services the game may use; either may be left empty.
    std::function<void(const std::string& url)> openUrl;
    std::function<void(bool neverSleep)> setScreenNeverSleeps;
    // Milliseconds on, off, on...; only where the device vibrates.
    std::function<void(const std::vector<int>& pattern)> vibrate;
    // Receives every debug-log line as it is written (the log keeps them too).
    Log::Sink logSink;
    // Told once in a run, with the warning that said why, when the player's progress stops
    // being kept (the preferences keep to memory, or a save fails): a backend whose log is
    // not shown still lets the player know.
    std::function<void(const std::string& why)> progressNotKept;
    // Registers the application's own component types once the engine's are in, before the
    // preferences are read: the game passes its set-up here. Empty: the engine alone (engine
    // tests and examples bring their own types).
    std::function<void(World&)> install;
    // The rate the backend's audio device plays at, so sounds are rendered for it as they are
    // loaded; 0 while there is no device (they are then rendered at the first mix).
    int audioSampleRate = 0;
};

class Host {
public:
    using RenderSink = std::function<void(const RenderList&)>;

    explicit Host(HostConfig config);
    // Flushes the preferences after the world is gone. It does not run the quit hooks: a
    // backend that closes calls quit() first.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // --- the frame ---
    // Runs one frame of `seconds` (the world clamps a long one, see World::step). Ignored while
    // paused and after quit.
    void frame(float seconds);

    // --- input, routed at the next frame's input step ---
    // Pressed, Moved, Released or Cancelled. Cancelled ends the pointer without a tap (see
    // InputSystem for what handlers receive).
    // A finger (PointerKind::Touch) takes what lies near when it hits nothing; the mouse does not.
    void pointer(int id, PointerPhase phase, Vec2 position, PointerKind kind = PointerKind::Mouse);
    void backKey();
    // The window or the canvas changed size (pixels); the camera's view and the interface
    // canvases follow at once (a zero side, a minimised window, is ignored). Pointer events
    // not yet routed, given in the old size's pixels, are scaled to the new.
    void resize(ScreenSize screen);
    // The safe area changed (a phone turned, the page reported its env(safe-area-inset-*)),
    // in screen pixels from each edge; the interface's edge elements keep inside it.
    void setSafeArea(ScreenInsets insets);
    // Screen pixels per CSS pixel changed (the browser's device pixel ratio, or the canvas's
    // backing resolution): the touch tolerance, set in CSS pixels, follows.
    void setPixelsPerCssPixel(float ratio);

    // --- the application's life ---
    // To the background (or the window lost focus): live pointers are cancelled and pointer
    // events not yet routed are dropped, the components hear of the pause, the preferences are
    // flushed. Frames are ignored until resume(). Repeated calls do nothing.
    void pause();
    void resume();
    // The components' quit hooks run and the preferences are flushed; frames are ignored from
    // then on. Once only.
    void quit();
    bool paused() const { return paused_; }
    bool quitting() const { return quit_; }

    // --- output ---
    // Called once a frame, at its drawing step, with the sorted list; the list lives until the
    // next frame's drawing step.
    void setRenderSink(RenderSink sink);
    // Writes `frames` mono samples in -1..1 at `sampleRate` into `out`: the sources playing
    // now, advanced by that many samples. A backend with stereo output copies each sample to
    // both channels.
    void mixAudio(float* out, int frames, int sampleRate);

    // --- the game, for set-up, tests and tools ---
    World& world() { return *world_; }
    const World& world() const { return *world_; }
    Preferences& preferences() { return *preferences_; }

private:
    void flushPreferences();
    void tellIfProgressIsNotKept();

    std::unique_ptr<Preferences> preferences_;
    std::function<void(const std::string&)> progressNotKept_;
    std::unique_ptr<World> world_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace tn
