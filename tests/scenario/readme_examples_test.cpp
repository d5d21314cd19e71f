// The example scripts printed in the scenario README play as printed, on the game binary the way
// the README runs them: an example that no longer matches the game fails here.

#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// The README's indented blocks that load a scene, each as a script.
std::vector<std::string> exampleScripts() {
    std::ifstream in(std::string(TIDYNEST_SCENARIO_DIR) + "/README.md");
    std::vector<std::string> scripts;
    std::string block, line;
    bool loads = false;
    const auto endBlock = [&] {
        if (loads) scripts.push_back(block);
        block.clear();
        loads = false;
    };
    while (std::getline(in, line)) {
        if (line.rfind("    ", 0) == 0) {
            block += line.substr(4) + "\n";
            loads = loads || line.rfind("    load ", 0) == 0;
        } else if (!line.empty()) {
            endBlock();
        }
    }
    endBlock();
    return scripts;
}

TEST(ScenarioReadme, EveryExampleScriptPasses) {
    const std::vector<std::string> scripts = exampleScripts();
    ASSERT_FALSE(scripts.empty()) << "the README shows no example script";
    TempDir dir;
    for (const std::string& script : scripts) {
        dir.write("example.txt", script);
        std::string out;
        const int code = runCommand(std::string(TIDYNEST_BINARY) + " --headless --quiet --script " +
                                        dir.file("example.txt"),
                                    out);
        EXPECT_EQ(code, 0) << out << "in:\n" << script;
    }
}

}  // namespace
}  // namespace tn::test
