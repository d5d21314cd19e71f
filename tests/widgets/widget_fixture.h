#pragma once
// The widget test screen: two pressable buttons (one that a slide-off disarms, one locked), a
// row, a column and an empty box laid out by a "Layout" button, and two carousels (a row of
// four cards, a column of three shelves) with their step buttons. Every click a button delivers
// is logged as "click <button>".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/scripted_input.h"
#include "engine/core/class_info.h"
#include "engine/core/world.h"
#include "game/game_setup.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {

class ClickLog : public Component {
public:
    static void describe(ClassBuilder<ClickLog>& c) { c.message("Show", &ClickLog::Show); }
    void Show(std::string name) { world().log().info("click " + name); }
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() : backend(options()), input(backend) {
        resetGameStatics();
        nest::installGame(world());
        world().types().add<ClickLog>("ClickLog");
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Widgets", &error)) << error;
        backend.stepFrames(1);
    }
    ~WidgetTest() override { resetGameStatics(); }

    static HeadlessOptions options() {
        HeadlessOptions o = testOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("widgets")};
        return o;
    }
    World& world() { return backend.world(); }
    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find("Canvas/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Vec2 where(const std::string& path) { return input.screenPositionOf(at(path)); }
    // The clicks delivered since the last call.
    std::vector<std::string> clicks() {
        std::vector<std::string> out;
        for (const std::string& line : log.take())
            if (line.rfind("click ", 0) == 0) out.push_back(line.substr(6));
        return out;
    }

    HeadlessBackend backend;
    ScriptedInput input;
    LogCapture log{world()};
};

}  // namespace tn::test
