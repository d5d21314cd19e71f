/*
 * Builds the scenes and options that the room benchmarks load. A synthetic room is made by parsing
 * the test room's JSON, stripping it, filling its room with a grid of item templates and writing
 * the result to a temporary folder. The headless options list that same folder as an overlay, so a
 * game made from them can load the written scene by the name returned. The folder lasts as long as
 * the process.
 */
#include "bench_rooms.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/game_setup.h"
#include "room/test_room_table.h"

namespace tn::bench {
namespace {

namespace fs = std::filesystem;

// A folder of generated scenes, removed when the benchmarks end.
class SyntheticDir {
public:
    // The process id in the name keeps benchmark processes running side by side out of each
    // other's folders.
    SyntheticDir()
        : path_(fs::temp_directory_path() / ("tidynest-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_ / "scenes");
        std::ofstream(path_ / "scenes" / "Empty.json") << R"({"objects": []})";
    }
    ~SyntheticDir() {
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

std::string syntheticDir() {
    // Made on the first call and shared by every later one; its destructor runs at normal exit.
    static const SyntheticDir dir;
    return dir.path();
}

// Every item template of the eight rooms, as resource paths ("Items/Room1/BabyMonitor").
std::vector<std::string> itemTemplates() {
    // Directory iteration has no fixed order; the sorted set gives item i the same template on
    // each run.
    std::set<std::string> found;
    for (const auto& e :
         fs::recursive_directory_iterator(fs::path(TIDYNEST_ASSET_DIR) / "resources" / "Items"))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            fs::path rel = fs::relative(e.path(), fs::path(TIDYNEST_ASSET_DIR) / "resources");
            rel.replace_extension();
            found.insert(rel.generic_string());
        }
    return {found.begin(), found.end()};
}

}  // namespace

HeadlessOptions roomOptions() {
    HeadlessOptions o;
    o.assetDir = TIDYNEST_ASSET_DIR;
    o.install = nest::installGame;
    o.assetOverlays = {syntheticDir(), std::string(TIDYNEST_TEST_DATA) + "/room"};
    return o;
}

std::string useTestRoom() {
    return test::useTestRoomTable(std::string(TIDYNEST_TEST_DATA) + "/room");
}

std::string syntheticRoom(int items) {
    const std::string name = "SyntheticRoom" + std::to_string(items);
    const fs::path file = fs::path(syntheticDir()) / "scenes" / (name + ".json");
    // A size already written by this process is reused.
    if (fs::exists(file)) return name;

    std::ifstream in(fs::path(TIDYNEST_TEST_DATA) / "room" / "scenes" / "TestRoom.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    // The test room without its controller and lessons: only its camera, its tools and the room.
    nlohmann::json objects = nlohmann::json::array();
    for (auto& o : scene["objects"]) {
        const std::string n = o.value("name", "");
        if (n == "Lessons" || n == "HelpImageBG") continue;
        if (n == "Main Camera") o["components"] = {{{"type", "Camera"}}};
        objects.push_back(o);
    }
    scene["objects"] = std::move(objects);
    // Points into the scene's own array, so it is taken only after the filtered objects have been
    // moved in.
    nlohmann::json* room = nullptr;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "ImageBG") room = &o["children"][0];
    if (!room) throw std::runtime_error("the test room has no room under ImageBG");

    // Anchors on a grid over the room's picture (its units are 1/72 of a world unit).
    const std::vector<std::string> templates = itemTemplates();
    // Columns to rows run about 16 to 9: 19 items give ceil(5.81) = 6 columns and 4 rows. Needs at
    // least one item, as columns is a divisor.
    const int columns = static_cast<int>(std::ceil(std::sqrt(items * 16.0 / 9.0)));
    const int rows = (items + columns - 1) / columns;
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < items; ++i) {
        // The added half centres each anchor in its cell: of 19 items, i = 7 is in column 1, row
        // 1, at (-280, -75).
        const float x = -560.f + 1120.f * (static_cast<float>(i % columns) + 0.5f) / columns;
        const float y = -300.f + 600.f * (static_cast<float>(i / columns) + 0.5f) / rows;
        children.push_back({{"name", "A" + std::to_string(i + 1)},
                            {"position", {x, y}},
                            {"tag", "ANCHOR"},
                            {"children",
                             {{{"template", templates[static_cast<size_t>(i) % templates.size()]},
                               {"set", {{"Item", {{"itemActionType", "dispose"}}}}}}}}});
    }
    (*room)["children"] = std::move(children);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // name is returned.
    std::ofstream(file) << scene.dump(1);
    return name;
}

}  // namespace tn::bench
