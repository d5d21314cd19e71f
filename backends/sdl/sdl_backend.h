#pragma once
// The desktop game in a window, on SDL2: a thin adapter that turns SDL's events into host calls
// and draws what the host renders.
//
//   window   resizable to any shape, 1280×720 at first, high-DPI aware, F11 for fullscreen,
//            vsync; the game's screen is the window's drawing area in its device pixels and
//            follows every resize (the camera shows more or less, the interface keeps to the
//            edges). A replay keeps the screen it was recorded on instead, letterboxed in the
//            window (engine/render/letterbox.h), black bars around
//   drawing  the accelerated renderer where there is one, the software renderer otherwise
//            (list_drawer.h)
//   input    the mouse as pointer 0 (exact), each finger as a touch pointer of its own from 1
//            up (a touch near a thing takes it); screen pixels per window point are the pixels
//            per CSS pixel the touch tolerance counts in; Escape and
//            the phone's back key as the back key; SDL2 reports no cancelled touch, so touches
//            and a held mouse button end as cancelled when the window loses focus
//   life     losing focus or minimising pauses the game (the components' pause hook, the
//            preferences flushed, the sound stopped); regaining it resumes, the clock without
//            the time away; closing the window runs the quit hooks
//   time     each frame's time from the real clock (the host clamps a long one), or a fixed
//            1/60 s while recording or replaying so that a session replays frame for frame
//   sound    sdl_audio.h; the screen saver is held off while the game runs
//
// It is also a FrameStepper: a scenario script runs in the window with the frames shown as
// they are stepped and the player's input ignored (a replay).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backends/desktop/url_opener.h"
#include "backends/raster/raster_image.h"
#include "engine/platform/preference_storage.h"
#include "engine/render/letterbox.h"
#include "host/frame_stepper.h"
#include "host/host.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace tn {

class ListDrawer;
class SdlAudio;

struct WindowOptions {
    int width = 1280, height = 720;  // window points at first
    // The game's screen is the window's and follows it; false (a replay): the screen the host
    // was made with stays, letterboxed.
    bool followWindow = true;
    bool fullscreen = false;
    // Every frame 1/60 s of game time whatever the clock says (recording and replaying).
    bool fixedFrameTime = false;
    // The software renderer even where an accelerated one exists.
    bool softwareRenderer = false;
    std::string title = "Tidy Nest";
    // A picture resource for the window's icon; none when it cannot be loaded.
    std::string iconPicture = "Pictures/AppIcon";
};

// Where the player's input goes. By default straight to the host; a recorder puts itself in
// between. `beforeFrame` runs before every frame the host runs.
struct InputRoute {
    std::function<void(int id, PointerPhase phase, Vec2 at, PointerKind kind)> pointer;
    std::function<void()> back;
    std::function<void(bool paused)> pause;
    std::function<void()> beforeFrame;
    // The window's drawing area changed size (pixels, and pixels per window point).
    std::function<void(ScreenSize size, float pixelsPerPoint)> resize;
};

class SdlBackend : public FrameStepper {
public:
    // Opens the window and the sound device and makes the host; null with a message when there
    // is no display or a font is missing. `config`'s audio rate, URL opener and screen-sleep
    // hooks are filled in here.
    static std::unique_ptr<SdlBackend> open(const WindowOptions& options, HostConfig config,
                                            std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Host& host() override { return *host_; }
    // The game as played: until the window is closed. Runs the quit hooks at the end.
    void run();

    // FrameStepper: frames of 1/60 s, each drawn and shown; the player's input is ignored and
    // closing the window stops stepping.
    void stepFrames(int frames) override;
    int framesFor(float seconds) const override;
    // The list of the last frame: the render system's own.
    const RenderList& renderList() const override;

    bool closed() const { return closed_; }
    // The last frame as the renderer draws it, read back from the window: the play field's
    // pixels. Empty when the renderer cannot be read.
    RasterImage screenshot();
    void setInputRoute(InputRoute route);
    const char* rendererName() const;

private:
    SdlBackend() = default;
    bool openWindow(const WindowOptions& options, std::string& error);
    void setIcon(const std::string& picture);
    // The drawing area in device pixels and its pixels per window point.
    ScreenSize outputSize() const;
    float pixelsPerPoint() const;
    // Tells the route when the window's drawing area is no longer the game's screen.
    void followWindow();
    // Handles what is waiting; with `playerInput` false only closing is heeded (a replay).
    void pumpEvents(bool playerInput);
    void handle(const SDL_Event& e, bool playerInput);
    void setFocus(bool focused);
    void runFrame(float seconds);
    // Shows what changed; false when nothing did and nothing was presented.
    bool present();
    Letterbox field() const;
    Vec2 windowToGame(float x, float y) const;  // window points, y down
    int fingerId(int64_t finger);
    void cancelPointers();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<ListDrawer> drawer_;
    std::unique_ptr<Host> host_;
    UrlOpener urls_;
    RenderList noList_;     // what renderList() shows when the world draws nothing
    bool drawn_ = false;    // the sink drew since the last present
    bool changed_ = false;  // the picture changed since the last present
    bool exposed_ = true;   // the window must be shown again (uncovered, resized)
    InputRoute route_;
    bool closed_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool mouseDown_ = false;
    ScreenSize reported_{0, 0};  // the drawing area as last handed to the route
    float reportedRatio_ = 0.f;
    std::map<int64_t, int> fingers_;
    int nextFinger_ = 1;
    uint64_t lastTick_ = 0;
};

}  // namespace tn
