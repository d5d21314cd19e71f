#pragma once
// The game's own scene "Room" as the player reaches it: "RoomBoot" (tests/data/roomscene) holds
// what lives through the run (the back-key manager, the sound manager, the ads manager on the
// simulated networks) and is loaded once; then "Room" is loaded as the map does. Everything is
// played through scripted pointer input and the back key. `tidyAllBut` plays a room out the
// way a player would, one task at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/scripted_input.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "game/audio/sound_manager.h"
#include "game/room/cleaning_tool.h"
#include "game/room/game_timer.h"
#include "game/room/item.h"
#include "game/room/particles_controller.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/ui/menu_manager.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {

inline HeadlessOptions roomSceneOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {testData("roomscene")};
    return o;
}

class RoomSceneTest : public ::testing::Test {
protected:
    explicit RoomSceneTest(HeadlessOptions options = roomSceneOptions())
        : backend(std::move(options)), input(backend) {
        resetGameStatics();
        setAds(nest::AdFill::Fail);  // no video unless a test wants one
    }
    ~RoomSceneTest() override { resetGameStatics(); }

    World& world() { return backend.world(); }

    // How both ad networks fill; set it before entering (the ads manager starts them then).
    void setAds(nest::AdFill fill) {
        nest::SimulatedAdNetworks& ads = *world().system<nest::SimulatedAdNetworks>();
        ads.simulatedPartner().settings.fill = fill;
        ads.simulatedPrimary().settings.fill = fill;
    }

    nest::SimulatedAdNetworks& ads() { return *world().system<nest::SimulatedAdNetworks>(); }
    bool advertShowing() { return ads().presenter().overlay() != nullptr; }
    // Watches the advert on the screen to its end and closes it (a rewarded video pays then).
    void watchAdvert() {
        ASSERT_TRUE(advertShowing()) << "no advert on the screen";
        backend.stepSeconds(ads().presenter().advertSeconds + 0.05f);
        SceneObject* close = ads().presenter().overlay()->object().findChild("Card/ButtonClose");
        ASSERT_TRUE(close && close->activeInScene());
        input.tapAt(*close);
        backend.stepFrames(2);
    }

    // The run's first scene, then the room chosen on the map; returns after the room's first
    // frame.
    void enter(int roomNumber = 1) {
        std::string error;
        ASSERT_TRUE(world().loadSceneNow("RoomBoot", &error)) << error;
        backend.stepFrames(2);
        RoomScene::selectedRoom = roomNumber;
        GameData::CurrentLevel = roomNumber;
        ASSERT_TRUE(world().loadScene("Room", &error)) << error;
        backend.stepFrames(1);
        ASSERT_EQ(world().sceneName(), "Room");
        forget();
    }
    // The room loaded again, as its replay button does.
    void replay() {
        ASSERT_TRUE(world().loadScene("Room"));
        backend.stepFrames(1);
        forget();
    }
    // Enters and lets the two-second start pause pass.
    void enterAndPlay(int roomNumber = 1) {
        enter(roomNumber);
        backend.stepSeconds(2.05f);
    }

    RoomScene& room() { return *world().mainCameraObject()->get<RoomScene>(); }
    GameTimer& timer() { return *world().mainCameraObject()->get<GameTimer>(); }
    Tutorial& tutorial() { return *world().mainCameraObject()->get<Tutorial>(); }

    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool active(const std::string& path) {
        const SceneObject* o = world().find(path);
        return o && o->activeInScene();
    }
    SceneObject& popUp(const std::string& name) { return *at("Canvas/PopUps").findChild(name); }
    bool popUpOpen(const std::string& name) { return popUp(name).activeInScene(); }
    std::string text(const std::string& path) { return at(path).get<Text>()->text; }
    SceneObject& anchor(const std::string& name) {
        return at("RoomWorld/ImageBG/Room" + std::to_string(RoomScene::selectedRoom) + "/" + name);
    }
    // The hint layer is hidden between hints: its anchors are reached through its parent.
    SceneObject& hintAnchor(const std::string& name) {
        SceneObject* o = at("HintWorld")
                             .findChild("HelpImageBG/Room" +
                                        std::to_string(RoomScene::selectedRoom) + "/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Item& item(const std::string& name) {
        SceneObject* o = world().findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<Item>();
    }
    CleaningTool& tool(int no) {
        return *at("ToolBar/Bay" + std::to_string(no) + "/Tool0" + std::to_string(no) + "Mask")
                    .child(0)
                    ->get<CleaningTool>();
    }

    Vec2 screenOf(Vec3 worldPoint) {
        const Vec3 s = Camera::main(world())->worldToScreen(worldPoint);
        return {s.x, s.y};
    }
    // Presses the object where it is and lets go where its position will be `target`: the
    // first small move starts the drag, so the object keeps its offset from the finger.
    void dragTo(const SceneObject& o, Vec3 target, int frames = 6) {
        const Vec2 from = input.screenPositionOf(o);
        const Vec2 nudge{12.f, 0.f};
        const Vec2 to = screenOf(target) + nudge;
        input.press(from);
        input.move(from + nudge);
        for (int i = 1; i <= frames; ++i)
            input.move(from + nudge + (to - from - nudge) * (static_cast<float>(i) / frames));
        input.release();
    }
    void tap(const SceneObject& o) { input.tapAt(o); }
    void tap(const std::string& path) { input.tapAt(at(path)); }
    void tapPopUpButton(const std::string& popUpName, const std::string& button) {
        tap(popUp(popUpName).findChild("AnimationHolder/Body/Buttons/" + button)->path());
    }

    // Steps frames until `done` holds; false after `seconds` without it.
    bool waitFor(const std::function<bool()>& done, float seconds = 10.f) {
        for (int f = backend.framesFor(seconds); f > 0; --f) {
            if (done()) return true;
            backend.stepFrames(1);
        }
        return done();
    }

    bool playing(ComponentRef<AudioSource> SoundManager::*role) {
        SoundManager* s = SoundManager::Instance();
        return s && (s->*role) && (s->*role)->isPlaying();
    }
    // Whether the sound plays at some frame of the next `seconds` (short clips end quickly).
    bool heardWithin(ComponentRef<AudioSource> SoundManager::*role, float seconds) {
        return waitFor([&] { return playing(role); }, seconds);
    }

    // Lines logged since the last call (or the last `forget`).
    std::vector<std::string> logged() { return log.take(); }
    void forget() { log.skip(); }
    int count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // The room's items that are tasks still to do, in scene order.
    std::vector<Item*> openItems() {
        std::vector<Item*> out;
        for (Item* i : world().findComponents<Item>())
            if (i->enabled() && !i->taskCompleted() && i->object().name().rfind("HLP_", 0) != 0)
                if (const Collider2D* c = i->object().get<Collider2D>(); c && c->enabled())
                    out.push_back(i);
        return out;
    }

    // Does one item's task the way a player would and waits until the room has counted it.
    void tidy(Item& it) {
        const ObjectRef target = &it.object();
        const int before = GameData::CompletedTasks;
        // Items take no input while a tool is out, and a tool can be picked up only when home.
        ASSERT_TRUE(waitFor([] { return CleaningTool::activeToolNo == 0; }));
        switch (it.itemActionType) {
            case ItemActionType::clean: {
                int no = 1;
                while (no < 3 && it.object().layer() !=
                                     PhysicsLayers::of(world()).index("Tool" + std::to_string(no) +
                                                                      "Interact"))
                    ++no;
                dragTo(tool(no).object(), it.object().position());
                break;
            }
            case ItemActionType::move:
            case ItemActionType::moveAndChangeSprite:
                dragTo(it.object(), it.EndPosition->position());
                break;
            case ItemActionType::dispose:
                dragTo(it.object(), at("Trash").position());
                break;
            default:
                tap(it.object());
                break;
        }
        ASSERT_TRUE(waitFor([&] { return GameData::CompletedTasks > before; }, 4.f))
            << target->name() << " was not counted";
    }

    // Plays the room until `left` tasks remain: dirt first, then things to put away, then the
    // holders once what they wait for is in them.
    void tidyAllBut(int left) {
        const auto holder = [](const Item* i) { return !i->DepnedentItemsList.empty(); };
        while (GameData::TotalTasks - GameData::CompletedTasks > left) {
            std::vector<Item*> open = openItems();
            ASSERT_FALSE(open.empty()) << "no open task, yet the room is not done";
            Item* next = open.front();
            for (Item* i : open)
                if (!holder(i) || holder(next)) {
                    next = i;
                    if (!holder(i)) break;
                }
            ASSERT_NO_FATAL_FAILURE(tidy(*next));
        }
    }

    HeadlessBackend backend;
    ScriptedInput input;
    LogCapture log{world()};
};

}  // namespace tn::test
