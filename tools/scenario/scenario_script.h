#pragma once
// A scenario script: plain text, one command per line (see README.md beside this file).
// Parsing checks every line before anything runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/date_time.h"

namespace tn::scenario {

// Where a pointer command aims: a screen point in pixels, or an object by path ("@Path").
struct Target {
    bool isObject = false;
    Vec2 point;
    std::string path;
};

enum class CommandKind {
    Load,
    WaitSeconds,
    WaitFrames,
    Tap,
    Drag,
    Press,
    Move,
    Release,
    Cancel,
    Back,
    ExpectLog,
    ExpectActive,
    ExpectInactive,
    Print,
    Seed,
    Screenshot,
    Pause,
    Resume,
    ExpectScene,
    ExpectText,
    ExpectEnabled,
    ExpectDisabled,
    SetPref,
    ExpectPref,
    SetDate,
    ExpectSound,
    ExpectSilent,
    Screen,
    Pointer,
};

// A preference value as a script writes it: 3 (a whole number), 0.5 (a number with a point or
// an exponent), "text" (quoted).
struct PrefValue {
    enum class Type { Int, Float, String };
    Type type = Type::Int;
    int32_t i = 0;
    float f = 0.f;
    std::string s;
};

struct Command {
    int line = 0;
    CommandKind kind = CommandKind::Back;
    std::string text;   // scene name, log text, object path, screenshot file, preference key,
                        // sound role
    std::string shown;  // the text expect-text wants to see
    float seconds = 0.f;
    int frames = 0;  // waits; moves of a drag
    Target from, to;
    uint32_t seed = 0;
    PrefValue pref;
    DateTime date;
    // screen: the size in pixels and the pixels per CSS pixel; pointer: a finger or the mouse.
    int width = 0, height = 0;
    float pixelRatio = 1.f;
    bool touch = false;
};

// The sound roles expect-sound and expect-silent know, as the sound manager names its sources.
const std::vector<std::string>& soundRoles();

struct Failure {
    int line = 0;  // 0: not tied to a line
    std::string message;
};

constexpr int kDefaultDragFrames = 10;

// False with the first bad line in `failure`. A byte-order mark at the start is skipped; a
// control character anywhere (NUL included) is a bad line, reported by its byte and column.
bool parseScript(std::string_view text, std::vector<Command>& out, Failure& failure);

}  // namespace tn::scenario
