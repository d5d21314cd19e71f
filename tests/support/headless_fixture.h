#pragma once
// A headless game for tests: 60 frames per second, seeded, preferences in memory; the engine
// alone (testOptions) or with the game's types (gameOptions).

#include <memory>
#include <string>

#include "backends/headless/headless_backend.h"
#include "game/game_setup.h"

namespace tn::test {

inline HeadlessOptions testOptions(std::string assetDir) {
    HeadlessOptions o;
    o.assetDir = std::move(assetDir);
    o.randomSeed = 1234;
    return o;
}

inline HeadlessOptions gameOptions(std::string assetDir) {
    HeadlessOptions o = testOptions(std::move(assetDir));
    o.install = nest::installGame;
    return o;
}

inline std::string testData(const std::string& rel) {
    return std::string(TIDYNEST_TEST_DATA) + "/" + rel;
}

}  // namespace tn::test
