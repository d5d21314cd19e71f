#pragma once
// The compact test room: the game's own content (tools, glow, bin, sparkles, sound manager)
// plus a handful of items in tests/data/room, built by the real room controller from the test
// room's table (room/test_room_table.h) and played through scripted pointer input once the
// room's two-second start pause is over.

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/scripted_input.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_manager.h"
#include "game/room/cleaning_tool.h"
#include "game/room/glow.h"
#include "game/room/item.h"
#include "game/room/particles_controller.h"
#include "game/room/room_scene.h"
#include "game/room/room_setup.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/ui/menu_manager.h"
#include "room/test_room_table.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {

inline HeadlessOptions roomOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {testData("room")};
    return o;
}

class RoomTest : public ::testing::Test {
public:  // the helpers are used by tables of gestures too
    RoomTest() : backend(roomOptions()), input(backend) {
        resetGameStatics();  // every test starts from a fresh launch
        std::string error = useTestRoomTable(testData("room"));
        EXPECT_EQ(error, "");
        EXPECT_TRUE(world().loadSceneNow("TestRoom", &error)) << error;
        backend.stepSeconds(kStartPause);
        EXPECT_EQ(log.errors(), "") << "the test room is built without a complaint";
    }
    ~RoomTest() override { resetGameStatics(); }  // room 1's own table again

    // Play begins two seconds after the room's start.
    static constexpr float kStartPause = 2.05f;

    World& world() { return backend.world(); }
    RoomScene& room() { return *world().mainCameraObject()->get<RoomScene>(); }
    // The finished tasks the room controller has counted.
    int tasks() const { return GameData::CompletedTasks; }

    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // The item on a start anchor of the test room ("A1" holds the vase).
    Item& itemOn(const std::string& anchor) {
        SceneObject& a = at("ImageBG/Room1/" + anchor);
        EXPECT_GT(a.childCount(), 0u) << anchor << " holds no item";
        return *a.child(0)->get<Item>();
    }
    SceneObject& anchor(const std::string& name) { return at("ImageBG/Room1/" + name); }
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

    // Where a finger lands on a thing: off its centre, as a player's does (world units from
    // its position; every item and tool of the test room is at least 0.8 units wide).
    static constexpr Vec3 kGrab{0.25f, -0.2f, 0.f};
    static constexpr Vec3 kTouch{-0.3f, 0.25f, 0.f};

    // Picks the thing up at `grab` from its position and lets go when its position is over
    // `target`: it keeps its offset from the finger.
    void dragTo(const SceneObject& o, Vec3 target, int frames = 6, Vec3 grab = kGrab) {
        input.carry(screenOf(o.position() + grab), screenOf(target + grab), frames);
    }
    void tapOn(const SceneObject& o, Vec3 touch = kTouch) {
        input.tap(screenOf(o.position() + touch));
    }
    // Presses on the thing and moves just far enough for the drag to begin; the finger stays.
    Vec2 pickUp(const SceneObject& o, Vec3 grab = kGrab) {
        const Vec2 at = screenOf(o.position() + grab);
        input.press(at);
        input.move(at + Vec2{input.dragThreshold() + 1.f, 0.f});
        return input.position();
    }

    // What the last frame drew of the object, and where in the drawing order (-1: not drawn).
    int drawIndexOf(const SceneObject& o) const {
        const auto& items = backend.renderList().items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].source == &o) return static_cast<int>(i);
        return -1;
    }
    const DrawItem* drawnItemOf(const SceneObject& o) const {
        const int i = drawIndexOf(o);
        return i < 0 ? nullptr : &backend.renderList().items()[static_cast<size_t>(i)];
    }

    bool playing(ComponentRef<AudioSource> SoundManager::*role) {
        SoundManager* s = SoundManager::Instance();
        return s && (s->*role) && (s->*role)->isPlaying();
    }
    bool errorSounds() { return playing(&SoundManager::error); }
    bool toolClickSounds() { return playing(&SoundManager::toolClick); }

    void settle(float seconds = 2.f) { backend.stepSeconds(seconds); }
    // Frames until `done` holds, stepping one at a time; -1 when it does not within `limit`.
    template <class Done>
    int framesUntil(Done done, int limit = 600) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            backend.stepFrames(1);
        }
        return -1;
    }

    HeadlessBackend backend;
    ScriptedInput input;
    LogCapture log{world()};
};

}  // namespace tn::test
