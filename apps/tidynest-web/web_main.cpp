// The browser game's entry: the C functions the page (web/page/page.js) drives the game with.
// The page keeps the handle tn_web_start returns and passes it back; nothing here is global.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "backends/web/web_backend.h"
#include "game/game_setup.h"
#include "game/launch_values.h"

namespace {

// A scene or folder name from the page: letters, digits, '_' and '-' only, so no path
// can be smuggled in.
bool plainName(const char* s) {
    if (!s || !*s) return false;
    for (const char* p = s; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok || p - s >= 64) return false;
    }
    return true;
}

}  // namespace

extern "C" {

// `overlay`: a folder under /test-data searched before the assets (the browser tests' own
// content), "" for none; `scene`: the first scene, "" for the intro. Null when the game cannot
// start (the console says why).
EMSCRIPTEN_KEEPALIVE tn::WebBackend* tn_web_start(const char* overlay, const char* scene,
                                                  uint32_t seed) {
    nest::resetLaunchValues();  // the page starts the game once
    tn::WebOptions options;
    if (plainName(overlay)) options.overlayDir = std::string("/test-data/") + overlay;
    if (plainName(scene)) options.firstScene = scene;
    options.randomSeed = seed;
    options.install = nest::installGame;
    auto backend = std::make_unique<tn::WebBackend>(options);
    if (!backend->started()) return nullptr;
    return backend.release();  // the page owns it from here, for the page's life
}

// The canvas pixels the frame drew again: 0 when nothing on screen changed.
EMSCRIPTEN_KEEPALIVE double tn_web_frame(tn::WebBackend* game, float seconds) {
    return static_cast<double>(game->frame(seconds));
}

// The canvas was lost or cleared: the next frame draws it whole.
EMSCRIPTEN_KEEPALIVE void tn_web_redraw(tn::WebBackend* game) {
    game->redrawAll();
}

// The last frame drawn again whole, at once (the browser tests compare it with what the
// region redraws drew).
EMSCRIPTEN_KEEPALIVE void tn_web_draw_whole_again(tn::WebBackend* game) {
    game->drawWholeAgain();
}

// phase: 0 pressed, 1 moved, 2 released, 3 cancelled; touch: 1 for a finger, 0 the mouse
EMSCRIPTEN_KEEPALIVE void tn_web_pointer(tn::WebBackend* game, int id, int phase, float x, float y,
                                         int touch) {
    if (phase < 0 || phase > 3) return;
    game->pointer(id, static_cast<tn::PointerPhase>(phase), x, y,
                  touch ? tn::PointerKind::Touch : tn::PointerKind::Mouse);
}

EMSCRIPTEN_KEEPALIVE void tn_web_back(tn::WebBackend* game) {
    game->back();
}

EMSCRIPTEN_KEEPALIVE void tn_web_resize(tn::WebBackend* game, int width, int height) {
    game->resize(width, height);
}

// Canvas pixels per CSS pixel, and the safe area's insets in CSS pixels.
EMSCRIPTEN_KEEPALIVE void tn_web_screen_metrics(tn::WebBackend* game, float ratio, float left,
                                                float right, float top, float bottom) {
    game->setScreenMetrics(ratio, {left, right, top, bottom});
}

EMSCRIPTEN_KEEPALIVE void tn_web_pause(tn::WebBackend* game) {
    game->pause();
}

EMSCRIPTEN_KEEPALIVE void tn_web_resume(tn::WebBackend* game) {
    game->resume();
}

// Writes the canvas point to touch the active object at `path`; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int tn_web_locate(tn::WebBackend* game, const char* path, float* out) {
    return path && game->locate(path, out[0], out[1]) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double tn_web_game_time(const tn::WebBackend* game) {
    return game->gameTime();
}

}  // extern "C"
