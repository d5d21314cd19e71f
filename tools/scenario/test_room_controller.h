#pragma once
// Stands in for the room scene controller in the test room (tests/data/room): sets the level up
// the way the room does (task count, tool counters, borders, start positions) and counts
// finished tasks, flying the task particles to the counter and logging "task N". The scenario
// runner registers it, so scripts can play the test room too (--overlay tests/data/room).
// The real room scene controller takes its place once it exists.

#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"
#include "game/audio/sound_manager.h"
#include "game/room/item.h"
#include "game/room/particles_controller.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace tn::scenario {

class TestRoomController : public Component {
public:
    ComponentRef<ParticlesController> psController;
    ObjectRef counter;
    std::vector<Vec3> reported;

    static void describe(ClassBuilder<TestRoomController>& c) {
        c.field("psController", &TestRoomController::psController)
            .field("counter", &TestRoomController::counter);
        c.message("TaskCompleted", &TestRoomController::TaskCompleted);
    }

    void onFirstFrame() override {
        RoomScene::selectedRoom = 9;
        RoomScene::ToolActionsLeft = {0, 0, 0};
        GameData::CompletedTasks = 0;
        GameData::TotalTasks = 0;
        for (Item* item : world().findComponents<Item>()) {
            ++GameData::TotalTasks;
            item->StartPosition = item->object().position();
            for (int tool = 1; tool <= 3; ++tool)
                if (item->object().layer() ==
                    PhysicsLayers::of(world()).index("Tool" + std::to_string(tool) + "Interact"))
                    ++RoomScene::ToolActionsLeft[static_cast<size_t>(tool - 1)];
        }
        if (SceneObject* border = world().find("TopLeftBorder")) {
            Item::TopBorder = border->position().y;
            Item::LeftBorder = border->position().x;
        }
        RoomScene::bPause = false;
    }

    void TaskCompleted(Vec3 itemPos) {
        reported.push_back(itemPos);
        if (SoundManager* s = SoundManager::Instance()) s->Play_TaskCompleted();
        if (psController && counter) psController->ShootPS(itemPos, counter->position());
        ++GameData::CompletedTasks;
        world().log().info("task " + std::to_string(reported.size()));
    }
};

}  // namespace tn::scenario
