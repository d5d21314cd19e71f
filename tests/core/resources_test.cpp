// Data files come from the first folder that has them, whole, and a file that cannot be read
// says so instead of passing for an empty or broken one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/resources.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

TEST(Resources, TheFirstFolderThatHasAFileGivesItWhole) {
    TempDir main, overlay;
    main.write("scenes/Both.json", R"({"from": "main"})");
    overlay.write("scenes/Both.json", R"({"from": "overlay"})");
    main.write("scenes/MainOnly.json", R"({"from": "main"})");
    // Bigger than any one read the reader starts with.
    std::string big = R"({"text": ")" + std::string(300000, 'x') + R"("})";
    overlay.write("resources/Big.json", big);

    Resources resources(main.path(), {overlay.path()});
    std::string error;
    const nlohmann::json* both = resources.load("scenes/Both.json", error);
    ASSERT_NE(both, nullptr) << error;
    EXPECT_EQ((*both)["from"], "overlay");
    const nlohmann::json* mainOnly = resources.load("scenes/MainOnly.json", error);
    ASSERT_NE(mainOnly, nullptr) << error;
    EXPECT_EQ((*mainOnly)["from"], "main");
    const nlohmann::json* read = resources.load("resources/Big.json", error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ((*read)["text"].get<std::string>().size(), 300000u);
    EXPECT_TRUE(resources.exists("scenes/MainOnly.json"));
    EXPECT_FALSE(resources.exists("scenes/Nowhere.json"));
}

TEST(Resources, AFileThatIsMissingOrCannotBeReadIsAnErrorNamingIt) {
    TempDir main;
    std::filesystem::create_directories(main.file("scenes/Folder.json"));
    Resources resources(main.path());
    std::string error;
    EXPECT_EQ(resources.load("scenes/Nowhere.json", error), nullptr);
    EXPECT_EQ(error, "scenes/Nowhere.json: file not found under " + main.path());
    error.clear();
    EXPECT_EQ(resources.load("scenes/Folder.json", error), nullptr);
    EXPECT_EQ(error, "scenes/Folder.json: cannot be read from " + main.path());
}

}  // namespace
}  // namespace tn::test
