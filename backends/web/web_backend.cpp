/*
 * Joins the game's host to the page: its storage, log, clock, sound and canvas go in through the
 * host's configuration and render sink, and touches and sizes come in through the methods here.
 * Each frame() runs the host, whose sink draws the list, and then tops up the sound. Drawing,
 * pointer() and locate() all use the current canvas size, so resize() has to keep it up to date.
 */
#include "backends/web/web_backend.h"

#include "backends/web/browser_imports.h"
#include "backends/web/browser_storage.h"
#include "backends/web/web_address.h"
#include "engine/input/input_system.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_system.h"

namespace tn {

// The config keeps only the clock's address, so the clock has to outlive the host built from it.
HostConfig WebBackend::hostConfig(const WebOptions& options, const LocalClock& clock,
                                  int audioRate) {
    HostConfig config;
    config.assetDir = options.assetDir;
    config.packDir = options.packDir;
    if (!options.overlayDir.empty()) config.assetOverlays.push_back(options.overlayDir);
    config.randomSeed = options.randomSeed;
    config.install = options.install;
    config.localClock = &clock;
    config.audioSampleRate = audioRate;
    config.logSink = [](const LogLine& line) {
        tn_log(static_cast<int>(line.level), line.text.c_str());
    };
    // Left unset when the browser refuses storage; the constructor then warns the player's log.
    if (BrowserStorage::available()) config.preferenceStorage = std::make_unique<BrowserStorage>();
    config.openUrl = [](const std::string& url) {
        if (isOpenableWebAddress(url))
            tn_open_url(url.c_str());
        else
            tn_log(static_cast<int>(LogLevel::Warning),
                   ("Not opening '" + url + "': only http and https addresses open").c_str());
    };
    config.setScreenNeverSleeps = [](bool on) { tn_keep_screen_on(on ? 1 : 0); };
    // Only where the browser vibrates: elsewhere the game offers no vibration at all.
    if (tn_can_vibrate())
        config.vibrate = [](const std::vector<int>& pattern) {
            tn_vibrate(pattern.data(), static_cast<int>(pattern.size()));
        };
    return config;
}

// The host's configuration reads clock_ and audio_ during initialisation, so both must be declared
// before host_ in the class.
WebBackend::WebBackend(const WebOptions& options)
    : drawer_(canvas_), host_(std::make_unique<Host>(hostConfig(options, clock_, audio_.rate()))) {
    if (!BrowserStorage::available())
        host_->world().log().warning(
            "The browser keeps no site data here: progress lasts until the page is closed");
    host_->setRenderSink([this](const RenderList& list) {
        drawer_.draw(list, canvasWidth_, canvasHeight_);
        drewPixels_ += drawer_.pixelsDrawn();
    });
    std::string error;
    // A failed load leaves a working backend with started_ false and the reason in the log.
    started_ = host_->world().loadSceneNow(options.firstScene, &error);
    if (!started_)
        host_->world().log().error("The scene '" + options.firstScene +
                                   "' could not be loaded: " + error);
}

WebBackend::~WebBackend() {
    host_.reset();  // before the canvas and the drawer its sink draws with
}

// The count is cleared first and the sink adds to it, so a frame in which the sink isn't called
// returns 0. Sound comes after the host's frame so that the mix includes what that frame started.
int64_t WebBackend::frame(float seconds) {
    drewPixels_ = 0;
    host_->frame(seconds);
    audio_.pump(*host_, seconds);
    return drewPixels_;
}

// Draws the last list again without advancing the game. It bypasses the sink, so these pixels
// aren't added to the frame's count.
void WebBackend::drawWholeAgain() {
    const RenderSystem* render = host_->world().system<RenderSystem>();
    if (!render) return;
    drawer_.redrawAll();
    drawer_.draw(render->lastList(), canvasWidth_, canvasHeight_);
}

void WebBackend::pointer(int id, PointerPhase phase, float canvasX, float canvasY,
                         PointerKind kind) {
    const ScreenSize game = host_->world().screen();
    // The same fit as the drawer's, so a touch lands on what is seen under it.
    const Letterbox box = fitLetterbox(canvasWidth_, canvasHeight_, game);
    host_->pointer(id, phase, box.deviceToGame({canvasX, canvasY}, game), kind);
}

// The canvas size is stored even when it is zero, but the host keeps its last usable screen size.
void WebBackend::resize(int canvasWidth, int canvasHeight) {
    canvasWidth_ = canvasWidth;
    canvasHeight_ = canvasHeight;
    // The game's screen is the canvas, whatever its shape: the camera shows more or less and
    // the interface keeps to the edges.
    if (canvasWidth > 0 && canvasHeight > 0) host_->resize({canvasWidth, canvasHeight});
}

void WebBackend::setScreenMetrics(float pixelsPerCssPixel, ScreenInsets cssInsets) {
    if (!(pixelsPerCssPixel > 0.f)) return;
    host_->setPixelsPerCssPixel(pixelsPerCssPixel);
    // At 3 pixels per CSS pixel an inset of 44 becomes 132; negative and NaN insets become 0.
    const auto pixels = [&](float css) { return css > 0.f ? css * pixelsPerCssPixel : 0.f; };
    host_->setSafeArea({pixels(cssInsets.left), pixels(cssInsets.right), pixels(cssInsets.top),
                        pixels(cssInsets.bottom)});
}

// The way back from pointer(): game position to canvas pixels. On false, canvasX and canvasY are
// left untouched.
bool WebBackend::locate(const std::string& path, float& canvasX, float& canvasY) {
    World& world = host_->world();
    const SceneObject* object = world.find(path);
    InputSystem* input = world.system<InputSystem>();
    if (!object || !input) return false;
    const Vec2 at = input->screenPositionOf(*object);
    const ScreenSize game = world.screen();
    const Vec3 p =
        fitLetterbox(canvasWidth_, canvasHeight_, game).gameToDevice(game).apply({at.x, at.y, 0.f});
    canvasX = p.x;
    canvasY = p.y;
    return true;
}

}  // namespace tn
