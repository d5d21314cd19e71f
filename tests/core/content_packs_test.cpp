// The asset folder's data files packed at build time: every packed file reads as the loose one,
// a loose file in an overlay overrides its packed copy, a file the packs lack is read loose, and
// a pack that is broken or missing leaves the loose files to be read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/resources.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Packs `assets` into `out` with the build's own tool.
void pack(const TempDir& assets, const std::string& out) {
    // Single quotes keep a space in a path from splitting it, so the paths themselves must not
    // hold a single quote. The tool's path is a macro that has to be a string literal, as the
    // compiler joins it to its neighbours.
    const std::string command =
        "python3 '" TIDYNEST_PACK_TOOL "' '" + assets.path() + "' '" + out + "'";
    // A fatal assertion in a helper returns from the helper only; the calling test goes on and
    // meets whatever the tool left behind.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(ContentPacks, EveryPackedFileOfTheGameReadsAsTheLooseFile) {
    std::ifstream index(TIDYNEST_PACK_DIR "/index.txt");
    ASSERT_TRUE(index) << "the build packs the game's content into " TIDYNEST_PACK_DIR;
    Resources loose(TIDYNEST_ASSET_DIR), packed(TIDYNEST_ASSET_DIR, {}, TIDYNEST_PACK_DIR);
    std::string line;
    int files = 0;
    while (std::getline(index, line)) {
        // Each line of the index is a pack's name, a tab and a path, so "b.pack\tscenes/C.json"
        // gives "scenes/C.json". Without a tab, npos + 1 wraps to 0 and the whole line is taken as
        // the path.
        const std::string path = line.substr(line.find('\t') + 1);
        std::string looseError, packedError;
        const nlohmann::json* a = loose.load(path, looseError);
        const nlohmann::json* b = packed.load(path, packedError);
        // A file that neither side can load is allowed here, as its two error texts are compared
        // below. The assertion also guarantees that b is not null where a is not.
        ASSERT_EQ(a != nullptr, b != nullptr) << path;
        if (a) {
            EXPECT_EQ(*a, *b) << path;
        }
        EXPECT_EQ(looseError, packedError) << path;
        ++files;
    }
    // Without this an index that is empty or cut short would pass with little or nothing compared.
    EXPECT_GT(files, 100);
}

TEST(ContentPacks, OverlaysOverrideThePacksAndWhatTheyLackIsReadLoose) {
    TempDir assets, overlay, packs;
    assets.write("scenes/Hall.json", R"({"from": "packed"})");
    assets.write("resources/Items/Room2/Cup.json", R"({"from": "room pack"})");
    assets.write("resources/Broken.json", "{\n  \"a\": 1,\n  oops\n}");
    pack(assets, packs.path());
    // The file under Items/Room2 goes into a pack named after its folder in lower case.
    EXPECT_TRUE(std::filesystem::exists(packs.file("room2.pack")));
    // Written after packing: the packs still hold the old texts.
    assets.write("scenes/Hall.json", R"({"from": "loose, not rebuilt"})");
    // Absent when the packs were made, so it can only come from the asset folder.
    assets.write("scenes/New.json", R"({"from": "loose"})");
    overlay.write("resources/Items/Room2/Cup.json", R"({"from": "overlay"})");

    Resources resources(assets.path(), {overlay.path()}, packs.path());
    std::string error;
    // A failed load comes back as its error text, so the comparison that fails shows why.
    const auto from = [&](const char* path) {
        const nlohmann::json* doc = resources.load(path, error);
        return doc ? (*doc)["from"].get<std::string>() : "error: " + error;
    };
    EXPECT_EQ(from("scenes/Hall.json"), "packed");
    EXPECT_EQ(from("resources/Items/Room2/Cup.json"), "overlay");
    EXPECT_EQ(from("scenes/New.json"), "loose");
    EXPECT_TRUE(resources.exists("scenes/Hall.json"));
    EXPECT_FALSE(resources.exists("scenes/Gone.json"));

    std::string looseError;
    // A reader given no packs supplies the reference error for the same broken text.
    Resources(assets.path()).load("resources/Broken.json", looseError);
    EXPECT_EQ(resources.load("resources/Broken.json", error), nullptr);
    EXPECT_EQ(error, looseError) << "the same file, line and column as the loose file";
    EXPECT_NE(error.find("resources/Broken.json"), std::string::npos) << error;
    // The stray word stands on the third line of the text written above.
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(ContentPacks, ABrokenOrMissingPackLeavesTheLooseFiles) {
    TempDir assets;
    assets.write("scenes/Hall.json", R"({"from": "loose"})");
    assets.write("resources/Items/Room1/Cup.json", R"({"from": "loose"})");
    // A pack is a heading line, one line per file with its path, a tab and its length in bytes, an
    // empty line, then the contents end to end. The first case promises 999 bytes where 2 follow,
    // the third lists 2 where 4 follow. An empty text means that the pack is deleted.
    const struct {
        const char* what;
        const char* pack;
        std::string text;
    } cases[] = {
        {"cut short", "shared.pack", "tidynest pack 1\nscenes/Hall.json\t999\n\n{}"},
        {"not a pack", "shared.pack", "{\"from\": \"packed\"}"},
        {"longer than listed", "shared.pack", "tidynest pack 1\nscenes/Hall.json\t2\n\n{}{}"},
        {"gone", "room1.pack", ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the damage of one from reaching the next.
        TempDir packs;
        pack(assets, packs.path());
        if (c.text.empty())
            std::filesystem::remove(packs.file(c.pack));
        else
            packs.write(c.pack, c.text);
        Resources resources(assets.path(), {}, packs.path());
        std::string error;
        // The path must belong to the damaged pack, or the case would read an intact one.
        const std::string path = std::string(c.pack) == "room1.pack"
                                     ? "resources/Items/Room1/Cup.json"
                                     : "scenes/Hall.json";
        const nlohmann::json* doc = resources.load(path, error);
        ASSERT_NE(doc, nullptr) << c.what << ": " << error;
        // The damaged packs hold "packed" or no "from" at all, so "loose" proves that the asset
        // folder was read.
        EXPECT_EQ((*doc)["from"], "loose") << c.what;
    }
}

// The packer writes the index and each pack's listing sorted; written otherwise by hand, both
// still find every file, the first of a path listed twice.
TEST(ContentPacks, AnIndexOrListingOutOfOrderStillFindsEveryFile) {
    // The asset folder stays empty, so whatever is found must come from the packs.
    TempDir assets, packs;
    packs.write("index.txt",
                "b.pack\tscenes/C.json\na.pack\tscenes/A.json\nb.pack\tscenes/B.json\n");
    packs.write("a.pack", "tidynest pack 1\nscenes/A.json\t7\n\n{\"a\":1}");
    // Each content is 7 bytes long, so the three start at 0, 7 and 14. C.json is listed first and
    // third: 1 is the first copy's value, 2 the later one's.
    packs.write("b.pack",
                "tidynest pack 1\nscenes/C.json\t7\nscenes/B.json\t7\nscenes/C.json\t7\n\n"
                "{\"c\":1}{\"b\":1}{\"c\":2}");
    Resources resources(assets.path(), {}, packs.path());
    for (const auto& [path, key, value] :
         {std::tuple{"scenes/A.json", "a", 1}, std::tuple{"scenes/B.json", "b", 1},
          std::tuple{"scenes/C.json", "c", 1}}) {
        std::string error;
        const nlohmann::json* doc = resources.load(path, error);
        ASSERT_NE(doc, nullptr) << path << ": " << error;
        EXPECT_EQ(doc->value(key, 0), value) << path;
    }
}

}  // namespace
}  // namespace tn::test
