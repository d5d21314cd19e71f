// The autoplay bot plays the game's own rooms from the start of the game to the final pop-up
// through the host's pointer path, fast in game time; it says when a room cannot be finished,
// and its witness hears each task once.

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backends/headless/headless_backend.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/view_edge_anchor.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area_inset.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/pace.h"
#include "tools/autoplay/screen_fit.h"
#include "tools/autoplay/start_picks.h"
#include "tools/autoplay/task_witness.h"
#include "tools/autoplay/touch_targets.h"
#include "tools/drawn_rooms.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

constexpr int kAllTasks = 267;

// A quick player on a coarse clock: the rooms' routines still run step by step, in fewer frames.
HeadlessOptions botOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.frameTime = 1.f / 30.f;
    return o;
}

autoplay::AutoplayOptions quickPlayer(std::vector<std::string>& lines) {
    autoplay::AutoplayOptions o;
    o.pace = {0.1f, 3000.f, 0.05f};
    o.output = [&lines](const std::string& line) { lines.push_back(line); };
    return o;
}

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() { resetGameStatics(); }
    ~AutoplayTest() override { resetGameStatics(); }
};

TEST_F(AutoplayTest, FinishesEveryRoomFromTheHomeScreenToTheFinalPopUp) {
    HeadlessBackend backend(botOptions());
    std::vector<std::string> lines;
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, quickPlayer(lines));
    std::string log;
    for (const std::string& l : lines)
        log += l + "\n";
    ASSERT_EQ(result.rooms.size(), 8u) << result.trouble << "\n" << log;
    for (const autoplay::RoomResult& room : result.rooms) {
        const bool drawn =
            std::find(kDrawnRooms.begin(), kDrawnRooms.end(), room.room) != kDrawnRooms.end();
        EXPECT_TRUE(room.finished())
            << (drawn ? "" : "(not drawn yet) ") << autoplay::summaryLine(room);
        EXPECT_GT(room.secondsLeft, 0) << autoplay::summaryLine(room);
    }
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    EXPECT_EQ(result.tasksDone(), kAllTasks);
    // One progress line per task, a summary per room.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find(" task ") != std::string::npos; }),
        kAllTasks);
    EXPECT_THAT(log, HasSubstr("room 8 task 39/39: "));
    EXPECT_THAT(log, HasSubstr("room 8: finished, 39 of 39 tasks, "));
}

// A tablet's 4:3 and the widest phone's 21:9: the camera shows the room narrower or wider and
// the interface keeps to the corners, and every room still plays to its end.
class AutoplayScreenTest : public AutoplayTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(AutoplayScreenTest, FinishesEveryRoomOnThisScreenShape) {
    HeadlessOptions options = botOptions();
    options.screen = GetParam();
    HeadlessBackend backend(options);
    std::vector<std::string> lines;
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, quickPlayer(lines));
    ASSERT_EQ(backend.world().screen().width, GetParam().width);
    ASSERT_EQ(backend.world().screen().height, GetParam().height);
    ASSERT_EQ(result.rooms.size(), 8u) << result.trouble;
    for (const autoplay::RoomResult& room : result.rooms)
        EXPECT_TRUE(room.finished()) << autoplay::summaryLine(room);
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    EXPECT_EQ(result.tasksDone(), kAllTasks);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AutoplayScreenTest,
                         ::testing::Values(ScreenSize{1440, 1080}, ScreenSize{2520, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// A player who cannot drag: tap to place switched on in the home screen's settings, then every
// thing and tool picked up by a tap and put down by another, with never a move while pressed.
TEST_F(AutoplayTest, FinishesEveryRoomByTapsAloneWithTapToPlaceChosenInTheSettings) {
    HeadlessBackend backend(botOptions());
    std::vector<std::string> lines;
    autoplay::AutoplayOptions play = quickPlayer(lines);
    play.tapToPlace = true;
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, play);
    ASSERT_EQ(result.rooms.size(), 8u) << result.trouble;
    for (const autoplay::RoomResult& room : result.rooms)
        EXPECT_TRUE(room.finished()) << autoplay::summaryLine(room);
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    EXPECT_EQ(result.tasksDone(), kAllTasks);
    EXPECT_EQ(result.pressedMoves, 0) << "a drag needs a move while pressed";
    EXPECT_EQ(backend.preferences().getInt("TapToPlace", -1), 1);
}

// Every choice a player can make on at once (tool tips off): no clock, quicker flights, a
// farther fingertip, and still every room is finished by taps alone, with the clock untouched.
TEST_F(AutoplayTest, FinishesEveryRoomByTapsWithEveryOtherOptionOnToo) {
    HeadlessBackend backend(botOptions());
    for (const char* key : {"RelaxedPlay", "ReducedMotion", "LargerTouch"})
        backend.preferences().setInt(key, 1);
    backend.preferences().setInt("ToolTips", 0);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions play = quickPlayer(lines);
    play.tapToPlace = true;
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, play);
    ASSERT_EQ(result.rooms.size(), 8u) << result.trouble;
    for (const autoplay::RoomResult& room : result.rooms) {
        EXPECT_TRUE(room.finished()) << autoplay::summaryLine(room);
        EXPECT_EQ(room.secondsLeft, 300 - 15 * room.room) << "relaxed play: the clock stood";
    }
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    EXPECT_EQ(result.tasksDone(), kAllTasks);
    EXPECT_EQ(result.pressedMoves, 0);
}

// What make rooms draws: with the networks failing, no advert banner lies over any room.
TEST_F(AutoplayTest, WithNoAdvertsNoBannerCoversARoomItDraws) {
    HeadlessBackend backend(botOptions());
    auto& ads = *backend.world().system<nest::SimulatedAdNetworks>();
    ads.setFill(nest::AdFill::Fail);  // as --ads fail sets it
    std::vector<std::string> lines;
    autoplay::AutoplayOptions o = quickPlayer(lines);
    std::vector<std::string> pictures;
    o.picture = [&](int room, const std::string& moment) {
        pictures.push_back(std::to_string(room) + " " + moment);
        EXPECT_EQ(ads.simulatedPrimary().banner(), nullptr) << "room " << room << " " << moment;
        EXPECT_EQ(backend.world().findByName("AdBanner"), nullptr) << "room " << room;
        if (moment == "won") {
            const SceneObject* win = backend.world().find("Canvas/PopUps/PopUpWIN");
            EXPECT_TRUE(win && win->activeInScene()) << "the final pop-up is in its picture";
        }
    };
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, o);
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    std::vector<std::string> expected;
    for (int room = 1; room <= 8; ++room)
        for (const char* moment : {" start", " tidy"})
            expected.push_back(std::to_string(room) + moment);
    expected.push_back("8 won");
    EXPECT_EQ(pictures, expected);
}

// On a 6.1-inch phone's browser (915x412 CSS pixels) every thing, tool and button the bot
// finds at a room's start gives a finger at least 44x44 CSS pixels of its own: no neighbour
// stands so near that it takes part of the thing's share.
TEST_F(AutoplayTest, EveryRoomStartsWithAWholeFingertipForEachThingOnAPhone) {
    // The quick player: each room is measured at its start, as drawn and at every other start,
    // so how the bot plays on to the next room changes nothing here.
    HeadlessOptions options = botOptions();
    options.screen = {2745, 1236};
    options.pixelsPerCssPixel = 3.f;
    HeadlessBackend backend(options);
    backend.world().system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions o = quickPlayer(lines);
    size_t measured = 0;
    std::set<std::string> picks;  // "room 6's Lego2 at A29"
    o.picture = [&](int room, const std::string& moment) {
        if (moment != "start") return;
        for (const autoplay::TouchTarget& t :
             autoplay::measureTouchTargets(backend.world(), room)) {
            ++measured;
            EXPECT_GE(std::min(t.width, t.height) + 0.5f, 44.f)
                << "room " << room << "'s " << t.name << ", " << t.width << "x" << t.height;
        }
        // The room could as well have drawn any other start for each thing.
        for (const autoplay::StartPickTarget& p :
             autoplay::measureEveryStartPick(backend.world(), room)) {
            const autoplay::TouchTarget& t = p.target;
            if (!p.anchor.empty())
                picks.insert("room " + std::to_string(room) + "'s " + t.name + " at " + p.anchor);
            EXPECT_GE(std::min(t.width, t.height) + 0.5f, 44.f)
                << "room " << room << "'s " << t.name << (p.anchor.empty() ? "" : " at ")
                << p.anchor << ", " << t.width << "x" << t.height;
        }
    };
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, o);
    EXPECT_TRUE(result.trouble.empty()) << result.trouble;
    EXPECT_TRUE(result.allFinished());  // each room was put back as it was drawn
    EXPECT_GT(measured, 200u);
    EXPECT_TRUE(picks.count("room 6's Lego2 at A29") && picks.count("room 6's Lego2 at A30") &&
                picks.count("room 1's Sock1 at A33"))
        << picks.size() << " things at a start of several";
}

// Room 6 with starts laid over others: a thing's start over the puppy, which has one; a first
// start of one thing over a second of another, met only when each stands apart from the rest;
// two second starts, met only in the round where every thing takes its second. Each covered pair
// is found, and the room is left as it was drawn.
TEST_F(AutoplayTest, MeasuresEachThingAtTheStartsTheRoomDidNotDraw) {
    struct Case {
        const char* moved;  // this anchor goes where `onto` is
        const char* onto;
        std::array<std::pair<const char*, const char*>, 2> pair;  // thing, start ("": its one)
    };
    const std::array<Case, 3> cases{{
        {"A29", "A31", {{{"Lego2", "A29"}, {"Puppy", ""}}}},
        {"A36", "A30", {{{"TeaCup1", "A36"}, {"Lego2", "A30"}}}},
        {"A39", "A25", {{{"TeaCup2", "A39"}, {"FlowerPot1", "A25"}}}},
    }};
    HeadlessOptions options = botOptions();
    options.screen = {2745, 1236};
    options.pixelsPerCssPixel = 3.f;
    HeadlessBackend backend(options);
    backend.world().system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions play = quickPlayer(lines);
    play.room = 6;
    bool measured = false;
    play.picture = [&](int room, const std::string& moment) {
        if (moment != "start") return;
        World& world = backend.world();
        std::vector<std::pair<const SceneObject*, Vec3>> drawn;
        for (const autoplay::TouchTarget& t : autoplay::measureTouchTargets(world, room))
            drawn.emplace_back(t.subject, t.subject->position());
        SceneObject* anchors = world.find("ImageBG/Room6");
        ASSERT_NE(anchors, nullptr);
        std::vector<std::pair<SceneObject*, Vec3>> moved;
        for (const Case& c : cases) {
            SceneObject* from = anchors->findChild(c.moved);
            const SceneObject* onto = anchors->findChild(c.onto);
            ASSERT_TRUE(from && onto) << c.moved << " " << c.onto;
            moved.emplace_back(from, from->localPosition());
            from->setPosition(onto->position());
        }
        const std::vector<autoplay::StartPickTarget> picks =
            autoplay::measureEveryStartPick(world, room);
        for (const auto& [anchor, at] : moved)
            anchor->setLocalPosition(at);
        for (const Case& c : cases) {
            float covered = 1e9f;
            for (const autoplay::StartPickTarget& p : picks)
                for (const auto& [thing, start] : c.pair)
                    if (p.target.name == thing && p.anchor == start)
                        covered = std::min({covered, p.target.width, p.target.height});
            EXPECT_LT(covered, 10.f) << c.moved << " onto " << c.onto;
        }
        // Every thing, tool and button at its start as the room drew it, and measured.
        for (const auto& [drawnThing, at] : drawn) {
            const SceneObject* subject = drawnThing;  // a lambda may not capture a binding
            EXPECT_EQ(subject->position(), at) << subject->name();
            EXPECT_TRUE(std::any_of(picks.begin(), picks.end(), [&](const auto& p) {
                return p.target.subject == subject;
            })) << subject->name();
        }
        measured = true;
    };
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, play);
    EXPECT_TRUE(measured);
    EXPECT_TRUE(result.allFinished()) << result.trouble;
}

// Lays the room out again for a screen of another shape, as a room made for it is: the room's
// size for the shape, the tool bar and the bin at the view's edges, the HUD inside the safe area.
void reshape(World& world, ScreenSize size, float cssRatio) {
    world.setScreen(size);
    world.setPixelsPerCssPixel(cssRatio);
    for (::RoomScene* scene : world.findComponents<::RoomScene>())
        scene->fitRoomToScreen();
    for (ViewEdgeAnchor* edge : world.findComponents<ViewEdgeAnchor>())
        edge->place();
    for (SafeAreaInset* inset : world.findComponents<SafeAreaInset>())
        inset->apply();
}

// On a 4:3 tablet, a 16:9 screen, 19.5:9 and 21:9 phones and a 6.1-inch phone's browser, every
// thing a room may draw at any of its starts is whole in view at the start: none runs past the
// screen's edge or lies under the counters, the buttons, the tool bar or the bin. Room 8's
// chandelier hangs on a chain from the ceiling above the screen; only the chain leaves the top.
TEST_F(AutoplayTest, EveryThingAtEveryStartIsWholeInViewOnEveryScreenShape) {
    struct Shape {
        ScreenSize size;
        float cssRatio;
    };
    const std::array<Shape, 5> shapes{{{{1280, 960}, 1.f},
                                       {{1280, 720}, 1.f},
                                       {{1560, 720}, 1.f},
                                       {{1680, 720}, 1.f},
                                       {{2745, 1236}, 3.f}}};
    HeadlessBackend backend(botOptions());
    World& world = backend.world();
    world.system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions o = quickPlayer(lines);
    int rooms = 0;
    o.picture = [&](int room, const std::string& moment) {
        if (moment != "start") return;
        ++rooms;
        const ScreenSize played = world.screen();
        const float playedRatio = world.pixelsPerCssPixel();
        for (const Shape& shape : shapes) {
            reshape(world, shape.size, shape.cssRatio);
            for (const autoplay::CutThing& c : autoplay::findCutThings(world, room))
                if (c.name != "Chandelier" || c.why.rfind("past the top edge", 0) != 0)
                    ADD_FAILURE() << shape.size.width << "x" << shape.size.height << ": "
                                  << autoplay::describe(c);
        }
        reshape(world, played, playedRatio);
    };
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, o);
    EXPECT_EQ(rooms, 8);
    EXPECT_TRUE(result.allFinished()) << result.trouble;
}

// Room 6 on a 21:9 phone. The puppy on the bare wall by the left edge: a finger finds only the
// part of it on the screen. Then the puppy's start let down past the bottom edge, the second
// start of the first tea cup on the timer and the first of the first flower pot on the bin (each
// met in one round only): each is named, with where it is cut, and the room is whole in view
// again once they are back.
TEST_F(AutoplayTest, NamesAThingCutByTheEdgeOrUnderTheInterfaceAndMeasuresWhatShows) {
    HeadlessOptions options = botOptions();
    options.screen = {1680, 720};
    HeadlessBackend backend(options);
    backend.world().system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions play = quickPlayer(lines);
    play.room = 6;
    bool measured = false;
    play.picture = [&](int room, const std::string& moment) {
        if (moment != "start") return;
        World& world = backend.world();
        const Camera& camera = *Camera::main(world);
        SceneObject* anchors = world.find("ImageBG/Room6");
        const SceneObject* puppy = world.findByName("Puppy");
        const SceneObject* timer = world.find("Canvas/HUD/Timer");
        const SceneObject* bin = world.find("Trash");
        ASSERT_TRUE(anchors && puppy && timer && bin);
        std::vector<std::pair<SceneObject*, Vec3>> moved;
        // Moves the anchor so that what stood at screen point `from` stands at `to`.
        const auto shift = [&](const char* name, Vec2 from, Vec2 to) {
            SceneObject* a = anchors->findChild(name);
            if (!a) return false;
            moved.emplace_back(a, a->localPosition());
            const Vec3 step = camera.screenToWorld({to.x, to.y, 0.f}) -
                              camera.screenToWorld({from.x, from.y, 0.f});
            a->setPosition(a->position() + Vec3{step.x, step.y, 0.f});
            return true;
        };
        const auto middle = [&] {
            const Vec2 c = puppy->get<Collider2D>()->worldCentre();
            const Vec3 s = camera.worldToScreen({c.x, c.y, 0.f});
            return Vec2{s.x, s.y};
        };
        const auto screenOf = [&](const SceneObject& o) {
            const Vec3 s = camera.worldToScreen(o.position());
            return Vec2{s.x, s.y};
        };
        ASSERT_TRUE(shift("A31", middle(), {120.f, 330.f}));
        const float whole = autoplay::measureTouchTarget(world, *puppy, room).width;
        ASSERT_TRUE(shift("A31", middle(), {10.f, 330.f}));
        const float clipped = autoplay::measureTouchTarget(world, *puppy, room).width;
        EXPECT_GT(whole, 44.f);
        EXPECT_LT(clipped, whole / 2.f + 12.f);
        EXPECT_GT(clipped, 10.f);

        ASSERT_TRUE(shift("A31", middle(), {middle().x + 110.f, 10.f}));
        ASSERT_TRUE(shift("A37", screenOf(*anchors->findChild("A37")), screenPosition(*timer)));
        ASSERT_TRUE(shift("A24", screenOf(*anchors->findChild("A24")), screenOf(*bin)));
        std::vector<std::string> cuts;
        for (const autoplay::CutThing& c : autoplay::findCutThings(world, room))
            cuts.push_back(c.name + " at " + c.anchor + ": " + c.why.substr(0, c.why.find(" by")));
        for (auto m = moved.rbegin(); m != moved.rend(); ++m)
            m->first->setLocalPosition(m->second);
        EXPECT_THAT(cuts, ::testing::IsSupersetOf({"Puppy at A31: past the bottom edge",
                                                   "TeaCup1 at A37: under HUD/Timer",
                                                   "FlowerPot1 at A24: under Trash"}));
        EXPECT_TRUE(autoplay::findCutThings(world, room).empty());
        measured = true;
    };
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, play);
    EXPECT_TRUE(measured);
    EXPECT_TRUE(result.allFinished()) << result.trouble;
}

// Room 1 with the candle's place moved out of reach: the bot tries it a few times, finishes the
// rest and says what is left.
TEST_F(AutoplayTest, SaysWhichThingItCouldNotTidyAndWhy) {
    TempDir overlay;
    std::ifstream in(std::string(TIDYNEST_ASSET_DIR) + "/resources/Rooms/Room1/Anchors.json");
    nlohmann::json anchors = nlohmann::json::parse(in);
    for (nlohmann::json& a : anchors["object"]["children"])
        if (a["name"] == "E8") a["position"] = {0, 700};  // above the drag border
    overlay.write("resources/Rooms/Room1/Anchors.json", anchors.dump());
    HeadlessOptions o = botOptions();
    o.assetOverlays = {overlay.path()};
    HeadlessBackend backend(o);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions play = quickPlayer(lines);
    play.room = 1;
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, play);
    ASSERT_EQ(result.rooms.size(), 1u) << result.trouble;
    const autoplay::RoomResult& room = result.rooms.front();
    EXPECT_FALSE(result.allFinished());
    EXPECT_EQ(room.done, 23);
    EXPECT_THAT(autoplay::summaryLine(room), HasSubstr("room 1: NOT finished, 23 of 24 tasks, "));
    EXPECT_THAT(room.trouble, HasSubstr("Candle (move): the room refused it 3 times"));
}

TEST_F(AutoplayTest, TheWitnessNamesEachTaskOnceAndCatchesASecondReport) {
    HeadlessBackend backend(botOptions());
    backend.world().system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    std::vector<std::string> lines;
    autoplay::AutoplayOptions play = quickPlayer(lines);
    play.room = 1;
    ASSERT_TRUE(autoplay::runAutoplay(backend, play).allFinished());
    autoplay::TaskWitness* witness = autoplay::TaskWitness::attach(backend.world());
    ASSERT_NE(witness, nullptr);
    ASSERT_EQ(witness->reports().size(), 24u);
    EXPECT_TRUE(witness->faults().empty());
    std::set<uint64_t> items;
    for (const auto& r : witness->reports())
        items.insert(r.itemId);
    EXPECT_EQ(items.size(), 24u);
    EXPECT_EQ(items.count(0), 0u);
    // The turned picture stays where it reported: the same report again is a second one.
    for (const auto& r : witness->reports())
        if (r.item == "Picture1") {
            backend.world().sendMessage(*backend.world().mainCameraObject(), "TaskCompleted",
                                        r.position);
            break;
        }
    ASSERT_EQ(witness->faults().size(), 1u);
    EXPECT_EQ(witness->faults().front(), "\"Picture1\" reported its task a second time");
    backend.world().sendMessage(*backend.world().mainCameraObject(), "TaskCompleted",
                                Vec3{40.f, 40.f, 0.f});
    EXPECT_THAT(witness->faults().back(), HasSubstr("where no item stands"));
}

TEST(AutoplayBinaryTest, PlaysRoomOneAtTheSettingsPaceAndExitsZero) {
    const std::string cmd =
        std::string(TIDYNEST_BINARY) + " --headless --quiet --autoplay --room 1 --ads fail";
    std::string out;
    const int code = runCommand(cmd, out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, HasSubstr("room 1 task 24/24: "));
    EXPECT_THAT(out, HasSubstr("room 1: finished, 24 of 24 tasks, "));
    EXPECT_THAT(out, HasSubstr("autoplay: 1 of 1 rooms finished, 24 tasks done"));
}

}  // namespace
}  // namespace tn::test
