#pragma once
// A headless game with the game's types installed, in-memory preferences and the game's static
// state back at its launch values.

#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "engine/platform/preferences.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"

namespace tn::test {

class StateTest : public ::testing::Test {
protected:
    StateTest() : backend(gameOptions(testData("state"))) { resetGameStatics(); }
    ~StateTest() override { resetGameStatics(); }
    World& world() { return backend.world(); }
    Preferences& prefs() { return backend.preferences(); }

    HeadlessBackend backend;
};

}  // namespace tn::test
