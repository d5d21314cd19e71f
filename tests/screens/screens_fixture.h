#pragma once
// The game's own screens from launch: the intro, "Splash", "Home", "Map" and "Room" from the
// game's assets. Preferences live in memory unless a test gives a file; the local clock shows
// what the test sets.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/headless/scripted_input.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {

inline HeadlessOptions screenOptions(std::optional<std::string> preferencePath = std::nullopt) {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.preferencePath = std::move(preferencePath);
    return o;
}

// The folder of a preference file, made before the game that writes to it: tests that read the
// file on disk derive from it ahead of their fixture.
struct PrefsFolder {
    TempDir dir;
};

// The value the preference file holds for `key` ("3", "text"), or "" when it has none.
inline std::string storedOnDisk(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].contains(key)) return "";
    for (const auto& [type, value] : doc["values"][key].items())
        return value.is_string() ? value.get<std::string>() : value.dump();
    return "";
}

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(HeadlessOptions options = screenOptions())
        : backend(std::move(options)), input(backend) {
        resetGameStatics();
    }
    ~ScreenTest() override { resetGameStatics(); }

    World& world() { return backend.world(); }
    Preferences& prefs() { return backend.preferences(); }

    // Starts the run at the intro and plays it until `scene` is showing (at most 5 s).
    void launchTo(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world().loadSceneNow("Intro", &error)) << error;
        runUntil(scene);
    }
    // Loads the scene as the game does and runs its first frame.
    void show(const std::string& scene) {
        ASSERT_TRUE(world().loadScene(scene));
        backend.stepFrames(1);
        ASSERT_EQ(world().sceneName(), scene);
    }
    // Frames until `scene` is loaded; the number of frames it took.
    int runUntil(const std::string& scene, int maxFrames = 300) {
        int frames = 0;
        while (world().sceneName() != scene && frames < maxFrames) {
            backend.stepFrames(1);
            ++frames;
        }
        EXPECT_EQ(world().sceneName(), scene) << "after " << frames << " frames";
        return frames;
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    void tap(const std::string& path) { input.tapAt(at(path)); }
    void settle(float seconds) { backend.stepSeconds(seconds); }
    // Lines logged since the last call.
    std::vector<std::string> logged() { return log.take(); }

    HeadlessBackend backend;
    ScriptedInput input;
    LogCapture log{world()};
};

}  // namespace tn::test
