// A frame of room 8 in play at its busiest: every item in the room, three sparkle flights to
// the task counter, a tool wiping a dirt mark and the hint shown, all at once. The tool gets
// there by a drag through the host, as a player's finger; the hint and the two other flights
// are started by their own operations, without using up the room's tasks. Only the frames in
// which all of it is under way are timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "backends/headless/headless_backend.h"
#include "bench_support.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "game/game_setup.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item.h"
#include "game/room/particles_controller.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "tools/autoplay/hand.h"
#include "tools/autoplay/room_player.h"

namespace {

constexpr int kRoom = 8;
constexpr float kSettleWait = 8.f;  // a hint, a tool's flight home and the last sparkles end
constexpr int kStirTries = 3;
constexpr int kWarmFrames = 30;
constexpr double kFrameBudgetMicroseconds = 20.0;  // every frame, the busiest too

class BusyRoom {
public:
    BusyRoom() : backend_(options()), hand_(backend_, tn::autoplay::Pace{0.f, 3000.f, 0.05f}) {
        if (auto* ads = world().system<nest::SimulatedAdNetworks>())
            ads->setFill(nest::AdFill::Fail);
    }

    tn::HeadlessBackend& backend() { return backend_; }

    // Everything under way at once in this frame.
    bool busy() {
        RoomScene* room = scene();
        ParticlesController* ps = room ? room->psController.get() : nullptr;
        const tn::CanvasGroup* hint = room ? room->HintBg.get() : nullptr;
        return ps && hint && ps->flying(1) && ps->flying(2) && ps->flying(3) &&
               CleaningTool::bCleaning && hint->object().activeInScene();
    }

    std::string whatIsMissing() {
        RoomScene* room = scene();
        ParticlesController* ps = room ? room->psController.get() : nullptr;
        std::string out;
        if (!ps) return "no sparkles";
        for (int i = 1; i <= 3; ++i)
            if (!ps->flying(i)) out += "sparkle " + std::to_string(i) + " not flying; ";
        if (!CleaningTool::bCleaning) out += "no tool wiping; ";
        if (!room->HintBg || !room->HintBg->object().activeInScene()) out += "no hint shown; ";
        return out;
    }

    // Waits for the room to be quiet, then drops a tool on dirt, shows the hint and starts the
    // two other flights. Reloads the room when its dirt is used up; false when it cannot.
    bool stir() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!inPlay() && !load()) return false;
            if (!hand_.waitFor([&] { return quiet(); }, kSettleWait)) return false;
            if (dropToolOnDirt()) {
                // The wiped dirt's own sparkles fly once its task is counted.
                ParticlesController* ps = scene()->psController.get();
                hand_.waitFor([&] { return ps->flying(1) || !CleaningTool::bCleaning; },
                              kSettleWait);
                GameData::HintsLeft = std::max(GameData::HintsLeft, 1);
                RoomScene* room = scene();
                room->ShowHint();
                const tn::Vec3 counter = world().find("Canvas/HUD/TaskCounter")->position();
                room->psController->ShootPS({0.f, 0.f, 0.f}, counter);
                room->psController->ShootPS({-3.f, 1.f, 0.f}, counter);
                return true;
            }
            if (!load()) return false;  // no dirt left: the room anew
        }
        return false;
    }

private:
    static tn::HeadlessOptions options() {
        tn::HeadlessOptions o;
        o.assetDir = TIDYNEST_ASSET_DIR;
        o.install = nest::installGame;
        o.randomSeed = 8;
        return o;
    }
    tn::World& world() { return backend_.world(); }
    RoomScene* scene() {
        tn::SceneObject* camera = world().mainCameraObject();
        return camera ? camera->get<RoomScene>() : nullptr;
    }
    bool inPlay() {
        return world().sceneName() == "Room" && GameData::TimeLeft > 10 && !GameData::bOutOfTime;
    }
    bool load() {
        RoomScene::selectedRoom = kRoom;
        GameData::CurrentLevel = kRoom;
        return world().loadSceneNow("Room") &&
               hand_.waitFor([] { return !RoomScene::bPause; }, kSettleWait);
    }
    bool quiet() {
        RoomScene* room = scene();
        ParticlesController* ps = room ? room->psController.get() : nullptr;
        return ps && !ps->flying(1) && !ps->flying(2) && !ps->flying(3) &&
               !CleaningTool::bCleaning && CleaningTool::activeToolNo == 0 &&
               !RoomScene::bTaskAnim && room->HintBg && !room->HintBg->object().activeInScene();
    }
    bool dropToolOnDirt() {
        for (Item* item : world().findComponents<Item>()) {
            const tn::Collider2D* dirt = item->object().get<tn::Collider2D>();
            if (item->itemActionType != ItemActionType::clean || !dirt || !dirt->enabled() ||
                item->taskCompleted())
                continue;
            CleaningTool* tool =
                tn::autoplay::toolNumbered(world(), tn::autoplay::toolNumberOf(world(), *item));
            const std::optional<tn::Vec2> grab =
                tool && !tool->usedUp() ? hand_.touchPointOn(tool->object()) : std::nullopt;
            if (!grab) continue;
            const tn::Vec2 centre = dirt->worldCentre();
            hand_.drag(*grab, hand_.screenOf(tool->object().position()),
                       hand_.screenOf({centre.x, centre.y, 0.f}));
            return hand_.waitFor([] { return CleaningTool::bCleaning; }, 1.f);
        }
        return false;
    }

    tn::HeadlessBackend backend_;
    tn::autoplay::Hand hand_;
};

void BM_Room8BusiestFrame(benchmark::State& state) {
    BusyRoom room;
    // A busy spell first, untimed: the process's first one grows the buffers a frame keeps
    // (its frames touch fresh pages of memory, a dozen page faults); a game in play has them.
    if (!room.stir()) {
        state.SkipWithError(("room 8 could not be stirred: " + room.whatIsMissing()).c_str());
        return;
    }
    room.backend().stepFrames(kWarmFrames);
    double slowest = 0.0;
    int64_t stirs = 0;
    for (auto _ : state) {
        for (int tries = 0; !room.busy(); ++tries) {
            if (tries == kStirTries || !room.stir()) {
                state.SkipWithError(
                    ("room 8 could not be brought to its busiest: " + room.whatIsMissing())
                        .c_str());
                return;
            }
            ++stirs;
        }
        const auto start = std::chrono::steady_clock::now();
        tn::bench::countInstructionsFrom();
        room.backend().stepFrames(1);
        tn::bench::countInstructionsTo();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_us"] = slowest * 1e6;
    state.counters["budget_us"] = kFrameBudgetMicroseconds;
    state.counters["busy_spells"] = static_cast<double>(stirs);
}
BENCHMARK(BM_Room8BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
