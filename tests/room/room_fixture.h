#pragma once
// The compact test room: the game's own content (tools, glow, bin, sparkles, sound manager)
// plus a handful of items in tests/data/room, played through scripted pointer input.

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/scripted_input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/cleaning_tool.h"
#include "game/room/glow.h"
#include "game/room/item.h"
#include "game/room/room_setup.h"
#include "game/room/tutorial.h"
#include "game/ui/menu_manager.h"
#include "room/test_room_controller.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"

namespace tn::test {

inline HeadlessOptions roomOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {testData("room")};
    return o;
}

class RoomTest : public ::testing::Test {
protected:
    RoomTest() : backend(roomOptions()), input(backend) {
        resetGameStatics();  // every test starts from a fresh launch
        world().types().add<TestRoomController>("TestRoomController");
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("TestRoom", &error)) << error;
        backend.stepFrames(1);
    }

    World& world() { return backend.world(); }
    TestRoomController& room() { return *world().mainCameraObject()->get<TestRoomController>(); }
    int tasks() { return static_cast<int>(room().reported.size()); }

    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // The item on a start anchor of the test room ("A1" holds the vase).
    Item& itemOn(const std::string& anchor) {
        SceneObject& a = at("ImageBG/Room9/" + anchor);
        EXPECT_GT(a.childCount(), 0u) << anchor << " holds no item";
        return *a.child(0)->get<Item>();
    }
    SceneObject& anchor(const std::string& name) { return at("ImageBG/Room9/" + name); }
    CleaningTool& tool(int no) {
        return *at("ToolBar/Bay" + std::to_string(no) + "/Tool0" + std::to_string(no) + "Mask")
                    .child(0)
                    ->get<CleaningTool>();
    }

    Vec2 screenOf(Vec3 worldPoint) {
        const Vec3 s = Camera::main(world())->worldToScreen(worldPoint);
        return {s.x, s.y};
    }
    Vec2 screenOf(const SceneObject& o) { return input.screenPositionOf(o); }

    // Picks the object up where it is and lets go where its position will be `target`: the
    // first move passes the drag threshold, so the object keeps its offset from the pointer.
    void dragTo(const SceneObject& o, Vec3 target, int frames = 6) {
        const Vec2 from = screenOf(o);
        const Vec2 nudge{14.f, 0.f};
        const Vec2 to = screenOf(target) + nudge;
        input.press(from);
        input.move(from + nudge);
        for (int i = 1; i <= frames; ++i)
            input.move(from + nudge + (to - from - nudge) * (static_cast<float>(i) / frames));
        input.release();
    }

    bool playing(ComponentRef<AudioSource> SoundManager::*role) {
        SoundManager* s = SoundManager::Instance();
        return s && (s->*role) && (s->*role)->isPlaying();
    }
    bool errorSounds() { return playing(&SoundManager::error); }
    bool toolClickSounds() { return playing(&SoundManager::toolClick); }

    void settle(float seconds = 2.f) { backend.stepSeconds(seconds); }

    HeadlessBackend backend;
    ScriptedInput input;
};

}  // namespace tn::test
