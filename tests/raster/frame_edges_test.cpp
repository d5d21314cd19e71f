// On every screen shape from a tablet's 4:3 to the widest phone's 21:9, the drawn frame reaches
// every edge: the home screen, the map, each room at its start and the pause pop-up's veil show
// no bar and no empty strip along any side.

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "backends/headless/scripted_input.h"
#include "backends/raster/rasterizer.h"
#include "engine/ui/canvas.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "tools/autoplay/autoplay.h"

namespace tn::test {
namespace {

struct Shape {
    const char* name;
    ScreenSize screen;
};

// The pixels along the frame's four sides where nothing opaque was drawn: the frame drawn twice,
// over two clear colours, differs there (a bar, or an edge the background does not reach).
std::vector<std::string> bareEdges(Rasterizer& raster, const RenderList& list) {
    RenderList magenta = list, green = list;
    magenta.clearColor = {1.f, 0.f, 1.f, 1.f};
    green.clearColor = {0.f, 1.f, 0.f, 1.f};
    const RasterImage a = raster.draw(magenta), b = raster.draw(green);
    std::vector<std::string> bare;
    const int w = a.width(), h = a.height();
    const auto check = [&](const char* side, int x, int y) {
        const RasterImage::Rgba p = a.at(x, y), q = b.at(x, y);
        // Where two shapes' soft edges meet, a trace of the clear colour shows through a pixel:
        // bare means mostly the clear colour.
        const auto apart = [](uint8_t u, uint8_t v) { return std::abs(int(u) - int(v)) > 128; };
        const bool shows = apart(p.r, q.r) || apart(p.g, q.g) || apart(p.b, q.b);
        if (shows)
            bare.push_back(std::string(side) + " at " + std::to_string(x) + "," +
                           std::to_string(y));
    };
    for (int x = 0; x < w; ++x) {
        check("top", x, 0);
        check("bottom", x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        check("left", 0, y);
        check("right", w - 1, y);
    }
    return bare;
}

class FrameEdgesTest : public ::testing::TestWithParam<Shape> {
protected:
    FrameEdgesTest() { resetGameStatics(); }
    ~FrameEdgesTest() override { resetGameStatics(); }

    void SetUp() override {
        std::string error;
        raster = Rasterizer::create(error);
        ASSERT_TRUE(raster) << error;
    }

    HeadlessOptions options() const {
        HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
        o.screen = GetParam().screen;
        o.frameTime = 1.f / 30.f;
        return o;
    }

    void expectFilled(HeadlessBackend& backend, const std::string& what) {
        ASSERT_EQ(backend.renderList().width, GetParam().screen.width);
        const std::vector<std::string> bare = bareEdges(*raster, backend.renderList());
        EXPECT_TRUE(bare.empty()) << what << ": nothing drawn at the " << bare.front() << " and "
                                  << bare.size() - 1 << " more pixels of the edges";
    }

    std::unique_ptr<Rasterizer> raster;
};

TEST_P(FrameEdgesTest, HomeMapPauseAndEveryRoomAtItsStartReachEveryEdge) {
    {
        HeadlessBackend backend(options());
        ScriptedInput finger(backend);
        ASSERT_TRUE(backend.world().loadSceneNow("Intro"));
        backend.stepSeconds(4.f);
        ASSERT_EQ(backend.world().sceneName(), "Home");
        expectFilled(backend, "the home screen");
        finger.tapAt(*backend.world().find("Canvas/ButtonPlay"));
        backend.stepSeconds(1.5f);
        ASSERT_EQ(backend.world().sceneName(), "Map");
        expectFilled(backend, "the map");
        // Room 1 from the map, and its pause pop-up's veil.
        finger.tapAt(*backend.world().find("Canvas/Rooms/Content/Room1/ButtonPlayRoom1"));
        backend.stepSeconds(3.f);
        ASSERT_EQ(backend.world().sceneName(), "Room");
        finger.tapAt(*backend.world().find("Canvas/HUD/ButtonPause"));
        backend.stepSeconds(1.f);
        ASSERT_TRUE(backend.world().find("Canvas/PopUps/PopUpPause")->activeInScene());
        expectFilled(backend, "the pause pop-up");
    }
    HeadlessBackend backend(options());
    backend.world().system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    autoplay::AutoplayOptions play;
    play.pace = {0.1f, 3000.f, 0.05f};
    play.output = [](const std::string&) {};
    int rooms = 0;
    play.picture = [&](int room, const std::string& moment) {
        if (moment != "start") return;
        ++rooms;
        expectFilled(backend, "room " + std::to_string(room));
    };
    const autoplay::AutoplayResult result = autoplay::runAutoplay(backend, play);
    EXPECT_EQ(result.rooms.size(), 8u) << result.trouble;
    EXPECT_EQ(rooms, 8);
}

// The corner buttons of the home screen, the map and the room keep clear of a notch on the
// right and a system bar at the top.
TEST(SafeAreaScreensTest, CornerButtonsMoveInByTheSafeArea) {
    resetGameStatics();
    const auto corner = [](ScreenInsets safe, const char* scene, const char* path) {
        HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
        o.safeArea = safe;
        HeadlessBackend backend(o);
        EXPECT_TRUE(backend.world().loadSceneNow(scene));
        backend.stepFrames(2);
        const SceneObject* button = backend.world().find(path);
        EXPECT_NE(button, nullptr) << path;
        return button ? screenPosition(*button) : Vec2{};
    };
    const ScreenInsets notch{0.f, 60.f, 30.f, 0.f};
    for (const auto& [scene, path] :
         {std::pair{"Home", "Canvas/ButtonSettings"}, std::pair{"Map", "Canvas/ButtonSound"}}) {
        const Vec2 open = corner({}, scene, path), clear = corner(notch, scene, path);
        EXPECT_NEAR(open.x - clear.x, 60.f, 0.5f) << path;
        EXPECT_NEAR(open.y - clear.y, 30.f, 0.5f) << path;
    }
    resetGameStatics();
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameEdgesTest,
                         ::testing::Values(Shape{"tablet_4_3", {640, 480}},
                                           Shape{"wide_16_9", {640, 360}},
                                           Shape{"phone_19_5_9", {780, 360}},
                                           Shape{"phone_21_9", {840, 360}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tn::test
