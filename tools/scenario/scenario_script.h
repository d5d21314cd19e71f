#pragma once
// A scenario script: plain text, one command per line (see README.md beside this file).
// Parsing checks every line before anything runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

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
};

struct Command {
    int line = 0;
    CommandKind kind = CommandKind::Back;
    std::string text;  // scene name, log text, object path or screenshot file
    float seconds = 0.f;
    int frames = 0;  // waits; moves of a drag
    Target from, to;
    uint32_t seed = 0;
};

struct Failure {
    int line = 0;  // 0: not tied to a line
    std::string message;
};

constexpr int kDefaultDragFrames = 10;

// False with the first bad line in `failure`.
bool parseScript(std::string_view text, std::vector<Command>& out, Failure& failure);

}  // namespace tn::scenario
