/*
 * Opens a window, renderer, picture drawer and sound device, makes the host on top of them and
 * drives it frame by frame. Each turn of run() handles events, runs the host, presents and tops up
 * the sound. The render sink draws a handed-over list into the drawer's kept picture, and
 * present() puts that in the window only when changed_ or exposed_ is set. Input leaves through
 * route_, whose empty slots become direct host calls. The order in open() matters: the renderer
 * before the drawer, the audio rate before the host, the host before the route.
 */
#include "backends/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "backends/raster/picture_raster.h"
#include "backends/sdl/list_drawer.h"
#include "backends/sdl/sdl_audio.h"
#include "engine/render/picture_library.h"
#include "engine/render/render_system.h"

namespace tn {
namespace {

// Both the game time of a fixed step and the pace runFrame keeps when no vsync holds it back,
// about 16.7 ms.
constexpr float kFixedFrame = 1.f / 60.f;
constexpr int kIconSize = 64;

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowOptions& options, HostConfig config,
                                             std::string& error) {
    // The constructor is private, so make_unique cannot be used. An early return below destroys
    // the half-opened backend, and the destructor copes with the parts that are still null.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->options_ = options;
    if (!b->openWindow(options, error)) return nullptr;
    b->drawer_ = ListDrawer::create(b->renderer_, error);
    if (!b->drawer_) return nullptr;
    // host_ is read when the callback runs, not when it is set: the host is made only further
    // down.
    b->drawer_->cache().setOnClamp(
        [self = b.get()](const std::string& what) { self->host_->world().log().warning(what); });

    if (options.followWindow) {
        config.screen = b->outputSize();
        config.pixelsPerCssPixel = b->pixelsPerPoint();
        // Remembering what the host starts with keeps the first followWindow quiet; left at 0×0,
        // reported_ would make it send a resize for an unchanged window.
        b->reported_ = config.screen;
        b->reportedRatio_ = config.pixelsPerCssPixel;
    }
    std::string notice;
    b->audio_ = SdlAudio::open(notice);
    config.audioSampleRate = b->audio_->sampleRate();
    SdlBackend* self = b.get();
    config.openUrl = [self](const std::string& url) {
        std::string why;
        if (!self->urls_.open(url, why)) self->host_->world().log().warning(why);
    };
    config.setScreenNeverSleeps = [](bool neverSleep) {
        if (neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
    // The config is moved from here on, so everything the host needs must be in it by now.
    b->host_ = std::make_unique<Host>(std::move(config));
    // Drawn from the render system's own list as it is handed over: nothing is copied.
    b->host_->setRenderSink([self](const RenderList& list) {
        // draw() stands left of the || so that it runs for each list; the other way round, a
        // change still waiting to be shown would skip the drawing.
        self->changed_ = self->drawer_->draw(list, self->field()) || self->changed_;
        self->drawn_ = true;
    });
    // The notice had to wait until now, since the log belongs to the host's world.
    if (!notice.empty()) b->host_->world().log().info(notice);
    b->host_->world().log().info(std::string("Drawing with SDL's ") + b->rendererName() +
                                 " renderer" + (b->vsync_ ? ", in step with the screen" : ""));
    // An empty route sends everything to the host; its lambdas take the host's pointer, so this
    // must follow the host's creation.
    b->setInputRoute({});
    b->setIcon(options.iconPicture);
    SDL_DisableScreenSaver();
    return b;
}

bool SdlBackend::openWindow(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as fingers only
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run with --headless where there is no display";
        return false;
    }
    // Without a display SDL falls back to drawing nowhere; a player would see nothing at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Someone who sets SDL_VIDEODRIVER has chosen the driver, so with SDL_VIDEODRIVER=dummy the
    // window opens; only SDL's own fallback is refused.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "there is no display to open a window on; run with --headless";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!options.softwareRenderer)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached with a null renderer both when software was asked for and when no accelerated
    // renderer could be made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // What the renderer reports, not what was asked for: runFrame relies on this to know whether
    // presenting waits for the screen.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

// The host goes first, as its sink and hooks reach into the other members. The drawer goes before
// the renderer its textures belong to, and SDL_Quit comes after everything that uses SDL. After a
// failed open, members that were never made are null and are passed over.
SdlBackend::~SdlBackend() {
    host_.reset();
    audio_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_Quit();
}

const char* SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

// Needs the host's world to load the picture. A failure at any step leaves the window's icon as it
// was, with no message.
void SdlBackend::setIcon(const std::string& picturePath) {
    std::string error;
    const PictureRef picture = loadPicture(host_->world(), picturePath, error);
    if (!picture) return;
    const RasterImage image = rasterizePicture(*picture, kIconSize, kIconSize);
    if (image.empty()) return;
    // The icon wants straight alpha.
    std::vector<uint32_t> pixels(kIconSize * kIconSize);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const RasterImage::Rgba p = image.at(x, y);
            // Packed as 0xAARRGGBB: alpha 255, red 16, green 32, blue 48 gives 0xFF102030.
            pixels[static_cast<size_t>(y) * kIconSize + x] =
                (uint32_t{p.a} << 24) | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
        }
    // The surface borrows the vector's memory, with rows of 64 × 4 = 256 bytes, so pixels must
    // outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Replaces the whole route: a slot left empty goes back to the host, even if an earlier call had
// filled it. beforeFrame may stay empty, since runFrame tests it.
void SdlBackend::setInputRoute(InputRoute route) {
    Host* host = host_.get();
    if (!route.pointer)
        route.pointer = [host](int id, PointerPhase phase, Vec2 at, PointerKind kind) {
            host->pointer(id, phase, at, kind);
        };
    if (!route.resize)
        route.resize = [host](ScreenSize size, float ratio) {
            host->resize(size);
            host->setPixelsPerCssPixel(ratio);
        };
    if (!route.back) route.back = [host] { host->backKey(); };
    if (!route.pause)
        route.pause = [host](bool paused) {
            if (paused)
                host->pause();
            else
                host->resume();
        };
    route_ = std::move(route);
}

ScreenSize SdlBackend::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

float SdlBackend::pixelsPerPoint() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const ScreenSize out = outputSize();
    // An output 2560 pixels wide in a window of 1280 points gives 2. Only the widths are compared,
    // and a zero width gives 1.
    return ww > 0 && out.width > 0 ? static_cast<float>(out.width) / static_cast<float>(ww) : 1.f;
}

void SdlBackend::followWindow() {
    if (!options_.followWindow) return;
    const ScreenSize size = outputSize();
    const float ratio = pixelsPerPoint();
    if (size.width <= 0 || size.height <= 0) return;  // minimised
    // Comparing the ratio exactly works because the same two widths divide to the same float. A
    // change of density alone is still reported.
    if (size.width == reported_.width && size.height == reported_.height && ratio == reportedRatio_)
        return;
    reported_ = size;
    reportedRatio_ = ratio;
    route_.resize(size, ratio);
}

// Worked out afresh at each call, so drawing and pointer positions agree on the field even just
// after a resize.
Letterbox SdlBackend::field() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return fitLetterbox(w, h, host_->world().screen());
}

// Goes from points to device pixels, then through the letterbox to the game. With 1280×720 points
// on a 2560×1440 output, the point (640, 360) becomes device pixel (1280, 720) first.
Vec2 SdlBackend::windowToGame(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.f;
    return field().deviceToGame({x * sx, y * sy}, host_->world().screen());
}

// Numbers count up from 1, as 0 is the mouse, and are not given out again: a finger that lifts and
// returns is a new pointer.
int SdlBackend::fingerId(int64_t finger) {
    const auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    const int id = nextFinger_++;
    fingers_.emplace(finger, id);
    return id;
}

void SdlBackend::cancelPointers() {
    // The host cancels its live pointers as it pauses; only our own bookkeeping is left.
    mouseDown_ = false;
    // A finger still down after this is unknown to handle(), which drops its moves and its release
    // until it touches anew.
    fingers_.clear();
}

void SdlBackend::setFocus(bool focused) {
    const bool wasPaused = !focused_ || minimised_;
    focused_ = focused;
    const bool paused = !focused_ || minimised_;
    if (paused == wasPaused) return;
    if (paused) {
        cancelPointers();
        route_.pause(true);
        audio_->setPaused(true);
    } else {
        route_.pause(false);
        audio_->setPaused(false);
        lastTick_ = SDL_GetPerformanceCounter();  // the time away is not game time
    }
}

// The first switch takes what counts in a replay too: closing, uncovering, resizing and F11. The
// second is reached only with the player's input.
void SdlBackend::handle(const SDL_Event& e, bool playerInput) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                exposed_ = true;
            if (!playerInput) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setFocus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    setFocus(focused_);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimised_ = false;
                    setFocus(focused_);
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            // Without this, holding F11 would flip the window back and forth.
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_F11) {
                // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this
                // test sees desktop fullscreen as well.
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            } else if (playerInput &&
                       (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                route_.back();
            }
            return;
        default:
            break;
    }
    if (!playerInput) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            route_.pointer(
                0, mouseDown_ ? PointerPhase::Pressed : PointerPhase::Released,
                windowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                PointerKind::Mouse);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            route_.pointer(
                0, PointerPhase::Moved,
                windowToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                PointerKind::Mouse);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so 0.5 across 1280 points is
            // point 640, which windowToGame then takes on.
            const Vec2 at = windowToGame(e.tfinger.x * static_cast<float>(ww),
                                         e.tfinger.y * static_cast<float>(wh));
            // Looked up before fingerId, which would add the finger and make it known.
            const bool known = fingers_.count(e.tfinger.fingerId) > 0;
            if (e.type != SDL_FINGERDOWN && !known) return;  // began while paused
            const int id = fingerId(e.tfinger.fingerId);
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Pressed
                                       : e.type == SDL_FINGERUP ? PointerPhase::Released
                                                                : PointerPhase::Moved;
            if (phase == PointerPhase::Released) fingers_.erase(e.tfinger.fingerId);
            route_.pointer(id, phase, at, PointerKind::Touch);
            return;
        }
        default:
            return;
    }
}

void SdlBackend::pumpEvents(bool playerInput) {
    SDL_Event e;
    // The queue is emptied before followWindow looks, so a burst of size changes ends in one
    // resize with the latest size.
    while (SDL_PollEvent(&e))
        handle(e, playerInput);
    // After the events: a resize, a turn to full screen or a move to a screen of another
    // density all show as a new drawing area.
    if (playerInput) followWindow();
}

const RenderList& SdlBackend::renderList() const {
    const RenderSystem* render = host_->world().system<RenderSystem>();
    return render ? render->lastList() : noList_;
}

bool SdlBackend::present() {
    // A frame that drew nothing (a paused game) draws the last list: only a new window size
    // changes anything then.
    if (!drawn_) changed_ = drawer_->draw(renderList(), field()) || changed_;
    drawn_ = false;
    // The window keeps showing the last picture until it is uncovered or resized.
    if (!changed_ && !exposed_) return false;
    // show() puts up the whole kept picture, so one presentation settles both a change and an
    // uncovering.
    changed_ = exposed_ = false;
    drawer_->show();
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlBackend::runFrame(float seconds) {
    const uint64_t start = SDL_GetPerformanceCounter();
    if (route_.beforeFrame) route_.beforeFrame();
    host_->frame(seconds);
    const bool shown = present();
    audio_->pump(*host_);
    if (vsync_ && shown) return;
    // Without vsync, or with nothing presented to wait on, keep to about 60 frames a second
    // rather than spin.
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    // After 5 ms of work, 11.67 ms are left and cut down to 11. The test also keeps a negative
    // remainder from becoming a huge unsigned delay.
    if (spent < kFixedFrame) SDL_Delay(static_cast<Uint32>((kFixedFrame - spent) * 1000.0));
}

void SdlBackend::run() {
    // Starts the clock here, so the first frame does not count the time spent opening.
    lastTick_ = SDL_GetPerformanceCounter();
    while (!closed_) {
        pumpEvents(true);
        if (closed_) break;
        if (host_->paused()) {
            // A paused window must still be repainted when uncovered or resized.
            present();
            // Sleeps up to 100 ms; with a null event, whatever arrives stays queued for
            // pumpEvents.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const float elapsed = static_cast<float>(static_cast<double>(now - lastTick_) /
                                                 SDL_GetPerformanceFrequency());
        lastTick_ = now;
        runFrame(options_.fixedFrameTime ? kFixedFrame : elapsed);
    }
    host_->quit();
}

void SdlBackend::stepFrames(int frames) {
    for (int i = 0; i < frames && !closed_; ++i) {
        pumpEvents(false);
        // Closing may have come in with these events, and then no further frame is run.
        if (closed_) return;
        runFrame(kFixedFrame);
    }
}

int SdlBackend::framesFor(float seconds) const {
    const double frames = static_cast<double>(seconds) / kFixedFrame;
    // Rounds up to cover the whole time, with a margin for float error: 3.0000001 frames gives 3,
    // while 3.1 gives 4.
    return static_cast<int>(std::ceil(frames - 1e-6));
}

RasterImage SdlBackend::screenshot() {
    const Letterbox f = field();
    // Brings the kept picture up to date before reading it. The result is kept in changed_,
    // because the next draw would find nothing new and the window would miss the change.
    changed_ = drawer_->draw(renderList(), f) || changed_;
    return drawer_->readBack(f);
}

}  // namespace tn
