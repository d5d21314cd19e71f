#pragma once
// Runs a parsed scenario on a game whose frames a FrameStepper steps (the headless backend, or
// the desktop window replaying a recording), stopping at the first command that fails.
// Pointer commands go through ScriptedInput, so they are routed like a player's touches.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/scripted_input.h"
#include "tools/scenario/scenario_script.h"

namespace tn {
class AudioSource;
class FrameStepper;
class RenderList;
class SceneObject;
class World;
}  // namespace tn

namespace tn::scenario {

class Runner {
public:
    using Output = std::function<void(const std::string& line)>;
    // Draws the frame to a PNG file; false with a message.
    using Screenshot =
        std::function<bool(const RenderList& frame, const std::string& path, std::string& error)>;

    // `print` receives the lines of the print command.
    Runner(FrameStepper& backend, Output print);

    // What the screenshot command draws with; without one the command fails.
    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

    bool run(const std::vector<Command>& commands, Failure& failure);
    // Parses and runs.
    bool runText(std::string_view text, Failure& failure);

private:
    bool step(const Command& c, std::string& error);
    bool aim(const Target& t, Vec2& out, std::string& error) const;
    bool expectLog(const std::string& text, std::string& error);
    bool load(const std::string& scene, std::string& error);
    bool expectText(const Command& c, std::string& error) const;
    bool expectButton(const Command& c, bool enabled, std::string& error) const;
    bool expectPref(const Command& c, std::string& error) const;
    bool expectSound(const Command& c, std::string& error);
    bool expectSilent(const Command& c, std::string& error);
    // The role's source and its mark, the mark started afresh for a new source; null (and the
    // error) without one.
    const AudioSource* soundSource(const Command& c, std::string& error);
    std::string describe(const std::string& path, const SceneObject* o) const;

    FrameStepper& backend_;
    ScriptedInput input_;
    Output print_;
    Screenshot screenshot_;
    size_t logCursor_;        // running number of the first log line not yet matched
    int lastExpectLine_ = 0;  // the script line of the last log match
    // Per sound role: the source counted, how often it had been heard at the last match, the
    // frame and the script line of that match.
    struct SoundMark {
        uint64_t sourceId = 0;
        uint64_t heard = 0;
        int line = 0;
        uint64_t frame = 0;
    };
    std::string sinceMark(const SoundMark& mark) const;
    std::map<std::string, SoundMark, std::less<>> soundMarks_;
};

}  // namespace tn::scenario
