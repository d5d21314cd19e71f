/*
 * Turns the live input of a session into a script that a replay can follow. The input calls only
 * queue events through hold(); beforeFrame() then hands the host at most one of them per frame,
 * besides screen changes, and writes the matching line, so the script and the host get the same
 * events at the same frames. lastFrame_ is the frame the script has reached, from which waits are
 * computed. Pausing acts at once and empties the queue.
 */
#include "tools/scenario/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "host/host.h"

namespace tn::scenario {
namespace {

constexpr int kRecordedId = 0;  // the one pointer scripts have

// A coordinate written so that reading it back gives the same float.
std::string number(float v) {
    char buf[32];
    // Nine significant digits tell any two floats apart; the six that %g gives by default would
    // not.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string point(Vec2 at) {
    return number(at.x) + " " + number(at.y);
}

std::string screenLine(ScreenSize size, float ratio) {
    return "screen " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
           number(ratio);
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::create(const std::string& path, uint32_t seed,
                                                     ScreenSize screen, float pixelsPerCssPixel,
                                                     const std::string& scene, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    // From here on the recorder's destructor closes the file. The seed, screen and scene lines go
    // in before any input, since a replay needs them set up first.
    std::unique_ptr<InputRecorder> r(new InputRecorder(file));
    r->write("# A session of Tidy Nest: replay it with  tidynest --replay " + path);
    r->write("seed " + std::to_string(seed));
    r->write(screenLine(screen, pixelsPerCssPixel));
    r->write("load " + scene);
    return r;
}

InputRecorder::~InputRecorder() {
    std::fclose(file_);
}

void InputRecorder::write(const std::string& line) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Flushed line by line, so a session that ends in a crash still leaves the lines written so
    // far.
    std::fflush(file_);
}

void InputRecorder::hold(Held event) {
    // Only the newest of consecutive moves is kept: moves to (1, 1), (2, 2) and (3, 3) between two
    // frames become one move to (3, 3). Any other event queued between them keeps them apart.
    if (event.kind == Held::Kind::Move && !held_.empty() && held_.back().kind == Held::Kind::Move) {
        held_.back().at = event.at;
        return;
    }
    held_.push_back(event);
}

void InputRecorder::pointer(int id, PointerPhase phase, Vec2 at, PointerKind kind) {
    switch (phase) {
        case PointerPhase::Pressed:
            // One pointer is followed at a time; recorded_ is its id, or negative when there is
            // none. A second finger is ignored until the first lifts.
            if (recorded_ >= 0) return;
            recorded_ = id;
            hold({Held::Kind::Press, at, kind});
            return;
        case PointerPhase::Moved:
            // The mouse moves unpressed too; a finger only while it touches.
            if (recorded_ >= 0 ? id != recorded_ : id != kRecordedId) return;
            hold({Held::Kind::Move, at});
            return;
        case PointerPhase::Released:
        case PointerPhase::Cancelled:
            if (id != recorded_) return;
            recorded_ = -1;
            hold({Held::Kind::Release, at});
            return;
    }
}

void InputRecorder::back() {
    hold({Held::Kind::Back, {}});
}

void InputRecorder::screen(ScreenSize size, float pixelsPerCssPixel) {
    Held e(Held::Kind::Screen);
    e.size = size;
    e.ratio = pixelsPerCssPixel;
    hold(e);
}

void InputRecorder::waitUntil(uint64_t frameBefore) {
    // Writes only the frames that pass without a command. With lastFrame_ at 10 and an event
    // before frame 25, the argument is 24 and the line "wait 14f"; an event in frame 26 right
    // after needs no wait.
    if (frameBefore > lastFrame_) write("wait " + std::to_string(frameBefore - lastFrame_) + "f");
    lastFrame_ = frameBefore;
}

void InputRecorder::pause(Host& host, bool paused) {
    if (paused == host.paused()) return;
    waitUntil(host.world().clock().frameCount);
    write(paused ? "pause" : "resume");
    if (paused) {
        held_.clear();  // the host drops what it has not routed, and cancels the pointer
        recorded_ = -1;
        pressed_ = false;
        host.pause();
    } else {
        host.resume();
    }
}

void InputRecorder::beforeFrame(Host& host) {
    const uint64_t frame = host.world().clock().frameCount + 1;  // the frame about to run
    // A new screen takes no frame of its own, as its command takes none.
    while (!held_.empty() && held_.front().kind == Held::Kind::Screen) {
        const Held screen = held_.front();
        held_.pop_front();
        waitUntil(frame - 1);
        write(screenLine(screen.size, screen.ratio));
        host.resize(screen.size);
        host.setPixelsPerCssPixel(screen.ratio);
    }
    if (held_.empty()) return;
    Held next = held_.front();
    held_.pop_front();
    // A release away from where the host last heard of the pointer moves there first.
    if (next.kind == Held::Kind::Release && !(next.at == position_)) {
        // The release goes back to the front of the queue and follows in the next frame, when
        // position_ matches. The script's release carries no coordinates, so the move has to bring
        // them.
        held_.push_front(next);
        next = {Held::Kind::Move, next.at};
    }
    waitUntil(frame - 1);
    switch (next.kind) {
        case Held::Kind::Press:
            if (pressed_) return;
            if (next.pointer != kind_) {
                kind_ = next.pointer;
                write(kind_ == PointerKind::Touch ? "pointer touch" : "pointer mouse");
            }
            write("press " + point(next.at));
            host.pointer(kRecordedId, PointerPhase::Pressed, next.at, kind_);
            pressed_ = true;
            position_ = next.at;
            break;
        case Held::Kind::Move:
            write("move " + point(next.at));
            host.pointer(kRecordedId, PointerPhase::Moved, next.at, kind_);
            position_ = next.at;
            break;
        case Held::Kind::Release:
            if (!pressed_) return;
            write("release");
            host.pointer(kRecordedId, PointerPhase::Released, position_, kind_);
            pressed_ = false;
            break;
        case Held::Kind::Back:
            write("back");
            host.backKey();
            break;
        case Held::Kind::Screen:
            break;  // handed over above
    }
    lastFrame_ = frame;
}

void InputRecorder::finish(const Host& host) {
    // Frames after the last input are written too, so that a replay runs as long as the session
    // did.
    waitUntil(host.world().clock().frameCount);
    write("# the end of the session");
}

}  // namespace tn::scenario
