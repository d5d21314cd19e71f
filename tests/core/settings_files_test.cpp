// Settings files: one strict reader for input, physics layers and sorting layers; every fault
// names the file and the key, and what could not be read keeps its default.

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/render_system.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Writes settings files into a temporary folder, starts a headless backend on it, and checks what
// the log says and which values the systems ended up with. Every row of BadSettings is one faulty
// file together with the message it must produce, and one test body runs them all. A last test
// writes three good files at once and checks that their values replace the defaults.
struct BadSettings {
    const char* name;
    const char* file;
    const char* text;
    // Looked for in the log, so it has to follow the reader's wording, including the path and the
    // quoted key.
    const char* error;
};

class BadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsTest, AreLoggedNamingTheFileAndKeyAndTheDefaultsStay) {
    const BadSettings& c = GetParam();
    TempDir dir;
    // Has to come before the backend is built: the settings are read while it starts, and nothing
    // reads them again here.
    dir.write(c.file, c.text);
    HeadlessBackend backend(testOptions(dir.path()));
    World& world = backend.world();
    EXPECT_TRUE(world.log().contains(c.error)) << "expected: " << c.error;
    // All three defaults are checked in every case, whichever file is at fault. The other two
    // files do not exist in the folder, so a missing file must leave the defaults as well. For the
    // negative drag this means that -1 is refused and 10 stays, not that it is clamped to 0.
    EXPECT_EQ(world.system<InputSystem>()->dragThreshold(), 10.f);
    EXPECT_EQ(PhysicsLayers::of(world).names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(world.system<RenderSystem>()->sortingLayers().names(),
              std::vector<std::string>{"Default"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(
        BadSettings{"NegativeDrag", "settings/input.json", R"({"dragThreshold": -1})",
                    "settings/input.json: \"dragThreshold\" must be a number of pixels, 0 or "
                    "more"},
        BadSettings{"NumberForAFlag", "settings/input.json", R"({"multiTouch": 1})",
                    "settings/input.json: \"multiTouch\" must be true or false"},
        BadSettings{"UnknownKey", "settings/input.json", R"({"drag": 3})",
                    "settings/input.json: unknown key \"drag\""},
        BadSettings{"NotAnObject", "settings/input.json", R"([10])",
                    "settings/input.json: expected an object of settings"},
        BadSettings{"Unreadable", "settings/physics_layers.json", "{\"layers\":\n  [\"Default\" 3",
                    "settings/physics_layers.json: not valid JSON, line 2, column 14: syntax "
                    "error while parsing array - unexpected number literal; expected ']'"},
        BadSettings{"PhysicsDefaultNotFirst", "settings/physics_layers.json",
                    R"({"layers": ["Water", "Default"]})",
                    "settings/physics_layers.json: \"layers\" must be a list of distinct names "
                    "with \"Default\" first"},
        BadSettings{"PhysicsLayerTwice", "settings/physics_layers.json",
                    R"({"layers": ["Default", "Water", "Water"]})",
                    "settings/physics_layers.json: \"layers\" must be a list of distinct names "
                    "with \"Default\" first; \"Water\" is listed twice"},
        BadSettings{"PhysicsNotAList", "settings/physics_layers.json", R"({"layers": "Water"})",
                    "settings/physics_layers.json: \"layers\" must be a list of distinct names "
                    "with \"Default\" first"},
        BadSettings{"PhysicsMisspeltKey", "settings/physics_layers.json",
                    R"({"layer": ["Default"]})",
                    "settings/physics_layers.json: unknown key \"layer\""},
        BadSettings{"SortingWithoutDefault", "settings/sorting_layers.json",
                    R"({"layers": ["Back", "Front"]})",
                    "settings/sorting_layers.json: \"layers\" must be a list of distinct names "
                    "with \"Default\""},
        BadSettings{"SortingEmptyName", "settings/sorting_layers.json",
                    R"({"layers": ["Default", ""]})",
                    "settings/sorting_layers.json: \"layers\" must be a list of distinct names "
                    "with \"Default\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFilesTest, GoodFilesAreReadInFull) {
    TempDir dir;
    dir.write("settings/input.json", R"({"dragThreshold": 4, "multiTouch": false})");
    dir.write("settings/physics_layers.json", R"({"layers": ["Default", "Water"]})");
    dir.write("settings/sorting_layers.json", R"({"layers": ["Back", "Default", "Front"]})");
    HeadlessBackend backend(testOptions(dir.path()));
    World& world = backend.world();
    // Only errors fail the test; the log may hold lines of other levels from starting up.
    for (const LogLine& line : world.log().lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // Differs from the default of 10, so the value can only have come from the file.
    EXPECT_EQ(world.system<InputSystem>()->dragThreshold(), 4.f);
    EXPECT_FALSE(world.system<InputSystem>()->multiTouchEnabled());
    // An index is the name's place in the list, counted from 0 at Default.
    EXPECT_EQ(PhysicsLayers::of(world).index("Water"), 1);
    EXPECT_EQ(PhysicsLayers::of(world).name(1), "Water");
    // Ranks follow the file's order: Back 0, Default 1, Front 2.
    EXPECT_EQ(world.system<RenderSystem>()->sortingLayers().rank("Default"), 1)
        << "sorting layers may put Default anywhere";
}

}  // namespace
}  // namespace tn::test
