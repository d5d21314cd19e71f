#pragma once
// Records a player's session as a scenario script (README.md beside this file), so that
// `tidynest --replay FILE` plays it again to the same state, in the window or headless.
//
// The recorder stands between the window's input and the host. It holds the player's events
// and hands the host at most one of them before each frame, exactly as the script's commands
// will (each pointer command takes a frame), and writes it with the frames waited since the
// last one. Moves that pile up within a frame are one move; a release far from the last move
// is preceded by a move there. Only one pointer is recorded, as scripts have one: the first
// that presses (a mouse or a finger) until it lets go; others are not passed on. Pausing (the
// window losing focus) is written too and drops what was held, as the host drops what it has
// not routed. The frames must be of a fixed time: the window records at 1/60 s a frame.
//
// The file starts with the seed, the screen (its size and pixels per CSS pixel) and the first
// scene's load; a change of the window's size is held and written like the other events, so a
// replay plays on the screen the session saw, frame for frame. A press says whether a finger
// or the mouse made it when that changes ("pointer touch", "pointer mouse"). Every line is
// flushed as it is written, so a crash keeps the session up to the last event.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/raw_pointer.h"

namespace tn {
class Host;
}  // namespace tn

namespace tn::scenario {

class InputRecorder {
public:
    // Opens the file and writes the head; null with a message when it cannot be written. The
    // caller seeds the game with `seed` and asks for `scene` to load before the first frame.
    static std::unique_ptr<InputRecorder> create(const std::string& path, uint32_t seed,
                                                 ScreenSize screen, float pixelsPerCssPixel,
                                                 const std::string& scene, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void pointer(int id, PointerPhase phase, Vec2 at, PointerKind kind = PointerKind::Mouse);
    void back();
    // The window changed size: held, then written and handed to the host before a frame.
    void screen(ScreenSize size, float pixelsPerCssPixel);
    // Writes the pause and pauses the host at once, or resumes it.
    void pause(Host& host, bool paused);
    // Before each frame the host runs: hands it the next held event, if any.
    void beforeFrame(Host& host);
    // At the end of the session: the frames since the last event, so the replay ends with the
    // same frame.
    void finish(const Host& host);

private:
    struct Held {
        enum class Kind { Press, Move, Release, Back, Screen };
        Held(Kind k, Vec2 p = {}, PointerKind pk = PointerKind::Mouse)
            : kind(k), at(p), pointer(pk) {}
        Kind kind;
        Vec2 at;
        PointerKind pointer;  // a press
        ScreenSize size;      // a screen
        float ratio = 1.f;
    };
    explicit InputRecorder(std::FILE* file) : file_(file) {}
    void write(const std::string& line);
    void waitUntil(uint64_t frameBefore);
    void hold(Held event);

    std::FILE* file_;
    std::deque<Held> held_;
    uint64_t lastFrame_ = 1;  // the frame of the last command written (the load's is the first)
    int recorded_ = -1;       // the pointer being recorded, -1 between presses
    bool pressed_ = false;    // as the host has been told
    Vec2 position_;           // where the host last heard of the pointer
    PointerKind kind_ = PointerKind::Mouse;  // what the script's pointer is, as written
};

}  // namespace tn::scenario
