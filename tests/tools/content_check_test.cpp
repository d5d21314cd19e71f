// The content checker on the shipped content, and on a copy of room 1 broken in the ways a room
// developer could break it.

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/file_sweep.h"
#include "tools/drawn_rooms.h"
#ifdef TIDYNEST_HAS_RASTER
#include "backends/raster/picture_alpha.h"
#endif

namespace tn::test {
namespace {

using ::testing::HasSubstr;

// Runs the content checker in this process over the shipped assets, over overlays that replace or
// add single files, and once through the game binary. A test loads a shipped file, breaks it in
// memory, writes it to a temporary overlay under the same relative path, then matches the
// formatted report against the exact messages. Problem totals are asserted too, so an extra or
// doubled message fails as surely as a lost one. The fixture resets the game's statics around each
// of its tests, because the checks share one process.
class ContentCheckTest : public ::testing::Test {
protected:
    ContentCheckTest() { resetGameStatics(); }
    ~ContentCheckTest() override { resetGameStatics(); }

    // An empty `rooms` means every room: the first test passes none and gets kRoomCount statuses
    // back. With {1} the report still covers scenes, tools and templates that belong to no room.
    static content::CheckOptions options(std::vector<int> rooms) {
        content::CheckOptions o;
        o.assetDir = TIDYNEST_ASSET_DIR;
        o.rooms = std::move(rooms);
#ifdef TIDYNEST_HAS_RASTER
        o.inkMask = rasterizePictureAlpha;
#endif
        return o;
    }

    // Reads from the asset folder and not from an overlay, so each edit starts from the shipped
    // file and changes nothing on disk until a test writes it out. A missing file leaves the
    // stream empty, and the parse then throws, which fails the test.
    static nlohmann::json shipped(const std::string& rel) {
        std::ifstream in(std::string(TIDYNEST_ASSET_DIR) + "/" + rel);
        return nlohmann::json::parse(in);
    }
};

TEST_F(ContentCheckTest, FindsTheSharedContentAndEveryDrawnRoomClean) {
    const content::Report report = content::checkContent(options({}));
    ASSERT_EQ(report.rooms.size(), static_cast<size_t>(content::kRoomCount));
    for (const content::RoomStatus& room : report.rooms) {
        // The hand-kept list matters because a room that isn't drawn isn't checked either. Without
        // it, a room that fell back to placeholder pictures would drop out of the check and the
        // report could still be clean.
        const bool drawn =
            std::find(kDrawnRooms.begin(), kDrawnRooms.end(), room.room) != kDrawnRooms.end();
        EXPECT_EQ(room.drawn(), drawn)
            << "room " << room.room
            << (drawn ? " is listed in tests/tools/drawn_rooms.h but shows placeholder pictures"
                      : " is drawn: add it to tests/tools/drawn_rooms.h");
        EXPECT_EQ(room.checked, room.drawn()) << "room " << room.room;
    }
    EXPECT_TRUE(report.clean()) << content::formatReport(report);
}

// Room 1 with the candle's template, its end anchor, a start anchor and an end anchor broken,
// a tool that claims to be another and a tool whose wipe names no trigger of its animation.
TEST_F(ContentCheckTest, NamesTheRoomTheKeyAndWhatIsMissingInABrokenCopy) {
    TempDir overlay;
    nlohmann::json anchors = shipped("resources/Rooms/Room1/Anchors.json");
    nlohmann::json& children = anchors["object"]["children"];
    // Taken in a pass of its own, since A13 may come before A24 among the children and the loop
    // below needs the position by then.
    nlohmann::json candleStart;
    for (const nlohmann::json& a : children)
        if (a["name"] == "A24") candleStart = a["position"];
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns and
    // skips the increment; otherwise the child after E8 would be passed over.
    for (auto it = children.begin(); it != children.end();) {
        if ((*it)["name"] == "E8") {
            it = children.erase(it);
            continue;
        }
        if ((*it)["name"] == "A13") (*it)["position"] = candleStart;  // onto the candle
        if ((*it)["name"] == "E15") (*it)["position"] = {0, 700};     // above the top border
        ++it;
    }
    overlay.write("resources/Rooms/Room1/Anchors.json", anchors.dump());
    nlohmann::json candle = shipped("resources/Items/Room1/Candle.json");
    nlohmann::json& parts = candle["object"]["components"];
    // Relies on the Item being the last component of the shipped candle. If another component is
    // added after it, this removes the wrong one and the "has no Item" message doesn't appear.
    parts.erase(parts.end() - 1);  // the Item
    // The candle keeps the collider it ships with, so this one makes the two that the report
    // counts.
    parts.push_back({{"type", "CircleCollider2D"}});
    overlay.write("resources/Items/Room1/Candle.json", candle.dump());
    nlohmann::json sponge = shipped("resources/Prefabs/Tools/Sponge.json");
    for (nlohmann::json& c : sponge["object"]["components"])
        if (c["type"] == "CleaningTool") c["toolType"] = "duster";
    overlay.write("resources/Prefabs/Tools/Sponge.json", sponge.dump());
    nlohmann::json brush = shipped("resources/Prefabs/Tools/Brush.json");
    for (nlohmann::json& c : brush["object"]["components"])
        if (c["type"] == "CleaningTool") c["cleanTrigger"] = "tLeftRightClen";
    overlay.write("resources/Prefabs/Tools/Brush.json", brush.dump());

    content::CheckOptions o = options({1});
    // Files in the overlay stand in for the shipped ones of the same relative path; everything
    // else still comes from assetDir.
    o.assetOverlays = {overlay.path()};
    const content::Report report = content::checkContent(o);
    const std::string text = content::formatReport(report);
    for (
        const char* expected : {
            R"(room 1, "Candle": no end anchor "E8" under "ImageBG/Room1")",
            R"(room 1, "Candle": no hint anchor "E8" under "HelpImageBG/Room1" for its hint image)",
            R"(room 1, "Candle": the template "Items/Room1/Candle" has 2 colliders; it needs exactly one)",
            R"(room 1, "Candle": the template "Items/Room1/Candle" has no Item)",
            R"(room 1, "PictureFrame": its start anchor "A13" overlaps "A24" of "Candle")",
            R"(room 1, "PictureFrame": its end anchor "E15" cannot be reached)",
            R"(content, "Prefabs/Tools/Sponge": the tool template's toolType is duster, not sponge)",
            R"(content, "Prefabs/Tools/Brush": the tool template's cleanTrigger "tLeftRightClen" is no trigger of its first child's animation)",
        })
        EXPECT_THAT(text, HasSubstr(expected));
    // Six edits to the anchors and the candle's parts and tools give eight messages: E8 counts
    // twice, as end anchor and as hint anchor, the candle's parts twice, and A13, E15, the sponge
    // and the brush once each.
    EXPECT_EQ(report.problems.size(), 8u) << text;
    EXPECT_THAT(text, HasSubstr("content check: 8 problems"));
}

// A misspelt method is found in every scene and template, whether a room names it or nothing
// does: the home screen's help button, a pop-up's animation, a scene and a template of their own.
TEST_F(ContentCheckTest, FindsAMisspeltMethodInEverySceneAndTemplate) {
    TempDir overlay;
    std::ifstream in(std::string(TIDYNEST_ASSET_DIR) + "/scenes/Home.json");
    std::string home((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string right = "\"btnHelpClick\"";
    // Stops the test if the shipped scene no longer names the method; replacing at npos would
    // throw instead of saying why.
    ASSERT_NE(home.find(right), std::string::npos);
    home.replace(home.find(right), right.size(), "\"btnHelpClik\"");
    overlay.write("scenes/Home.json", home);
    // Hatch carries only a Button, so nothing on it can answer "Open". No shipped room leads to
    // this scene, so it is found only by going through the folder.
    overlay.write("scenes/Attic.json", R"({"objects": [{"name": "Hatch", "components": [
        {"type": "Button", "onClick": [{"target": "Hatch", "method": "Open"}]}]}]})");
    // The pop-up animation calls methods on the object that plays it, and Stray has only the
    // Animator to receive them.
    overlay.write("resources/Prefabs/Stray.json", R"({"object": {"name": "Stray", "components": [
        {"type": "Animator", "controller": "Animations/PopUp"}]}})");
    // A room's item is the room check's: said once, with the key of the table.
    nlohmann::json candle = shipped("resources/Items/Room1/Candle.json");
    // The innermost braces form one object and the pair around them an array, so onClick is a list
    // with a single call. The target "." is the candle itself.
    candle["object"]["components"].push_back(
        {{"type", "Button"}, {"onClick", {{{"target", "."}, {"method", "Light"}}}}});
    overlay.write("resources/Items/Room1/Candle.json", candle.dump());

    content::CheckOptions o = options({1});
    o.assetOverlays = {overlay.path()};
    const std::string text = content::formatReport(content::checkContent(o));
    for (
        const char* expected : {
            R"(content, "scene Home": the scene cannot be built: scenes/Home.json: object 'Canvas/ButtonHelp': component 'Button': field 'onClick': no component of 'Main Camera' has the method 'btnHelpClik')",
            R"(content, "scene Attic": scenes/Attic.json: object 'Hatch': component 'Button': field 'onClick': no component of 'Hatch' has the method 'Open')",
            R"(content, "template Prefabs/Stray": resources/Prefabs/Stray.json: object 'Stray': component 'Animator': field 'controller': no component of 'Stray' has the method 'MenuOpened')",
            R"(room 1, "Candle": the template "Items/Room1/Candle" cannot be made: resources/Items/Room1/Candle.json: object 'Candle': component 'Button': field 'onClick': no component of 'Candle' has the method 'Light')",
        })
        EXPECT_THAT(text, HasSubstr(expected));
    // One each for Home, Attic and the candle, and two for Stray, whose animation calls both
    // MenuOpened and MenuClosed. The candle would make six if the template sweep repeated what the
    // room check says.
    EXPECT_THAT(text, HasSubstr("content check: 5 problems")) << "MenuClosed too";
}

// The report is filled in by hand, so only the formatting is under test. The line break in the
// expected text matters: "1 problem" alone would also match "1 problems".
TEST(ContentReportTest, CountsOneProblemInTheSingular) {
    content::Report report;
    report.rooms = {{1, 0, true}, {2, 0, true}};
    report.problems = {{1, "Cup2_A", "no end anchor"}, {2, "Vase", "a"}, {2, "Vase", "b"}};
    const std::string text = content::formatReport(report);
    EXPECT_THAT(text, HasSubstr("room 1: checked, 1 problem\n"));
    EXPECT_THAT(text, HasSubstr("room 2: checked, 2 problems\n"));
    // Keeps only room 1's problem, which brings the total down from three to one.
    report.problems.resize(1);
    EXPECT_THAT(content::formatReport(report), HasSubstr("content check: 1 problem\n"));
}

// Templates are named by their path below resources without the extension, scenes by their bare
// file name. The superset matchers let new content be added without touching this test.
TEST_F(ContentCheckTest, FindsTheScenesAndTemplatesOfTheAssetFolder) {
    const content::ContentFiles files = content::findContentFiles(options({}));
    EXPECT_THAT(files.scenes, ::testing::IsSupersetOf({"Intro", "Home", "Map", "Room"}));
    EXPECT_THAT(files.templates,
                ::testing::IsSupersetOf({"Prefabs/Tools/Duster", "Items/Room8/Cobweb"}));
    EXPECT_THAT(files.templates, ::testing::Not(::testing::Contains("Animations/PopUp")))
        << "an animation is no template";
}

// Needs no fixture, as the binary runs in a process of its own with its own statics. The exit code
// is checked along with the text because a script calling the command sees only that code.
TEST(ContentCheckBinaryTest, ExitsZeroOnTheShippedContent) {
    const std::string cmd = std::string(TIDYNEST_BINARY) + " --check-content";
    std::string out;
    const int code = runCommand(cmd, out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, HasSubstr("room 1: checked, no problems"));
    EXPECT_THAT(out, HasSubstr("content check: no problems"));
}

}  // namespace
}  // namespace tn::test
