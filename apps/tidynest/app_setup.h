#pragma once
// What the headless and the window game set up alike from the flags: the seed, the preference
// file, the debug log's echo, scenario scripts.

#include <functional>
#include <optional>
#include <string>

#include "apps/tidynest/options.h"
#include "engine/core/log.h"
#include "tools/scenario/scenario_runner.h"

namespace tn {
class FrameStepper;
struct HeadlessOptions;
class World;
}  // namespace tn

// The flag's seed; scripts and replays 5489 so they play alike every time; else the clock.
unsigned chooseSeed(const AppOptions& opt);
// The window's preference file: --prefs, or the user's data folder; none (with a notice)
// when there is no home folder. Headless runs use --prefs alone.
std::optional<std::string> preferenceFile(const AppOptions& opt);
// The asset folder the flags name, or the game's own.
std::string assetFolder(const AppOptions& opt);
// The built-in assets' content packs, made by the build; none with --assets (that folder is
// read loose).
std::string packFolder(const AppOptions& opt);
// Echoes the debug log to standard error unless --quiet.
tn::Log::Sink logEcho(const AppOptions& opt);
// With --quiet, the one warning that the player's progress is not being kept still reaches
// standard error (without, the echoed log has shown it already).
std::function<void(const std::string&)> progressNotice(const AppOptions& opt);
// True when the engine's own start-up (its settings files) logged no error; else false, with
// the errors on stderr: the game does not run on a half-read set-up.
bool startedCleanly(tn::World& world);
// Applies --ads to the simulated ad networks and --room to the room the scene "Room" builds;
// false with a message on stderr.
bool applyGameFlags(const AppOptions& opt, tn::World& world);
// --screen and --pixel-ratio onto a headless game's options (what they leave out keeps its
// default).
void applyScreenFlags(const AppOptions& opt, tn::HeadlessOptions& headless);
// The script or replay file, whichever was given.
const std::string* scriptFile(const AppOptions& opt);

// Runs the script at `path` on a game already set up: 0 when every command passed, 1 at the
// first failed one, 2 when the script cannot be read or has a bad line.
int runScriptFile(tn::FrameStepper& game, const std::string& path,
                  tn::scenario::Runner::Screenshot screenshot);
