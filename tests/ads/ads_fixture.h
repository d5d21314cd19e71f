#pragma once
// The ads manager on the simulated networks: "Lobby" holds the manager (from its template) and
// a main camera whose VideoProbe logs "probe <message>" for the room's two video messages.
// Each test sets how the networks fill before the manager starts them; adverts are watched,
// skipped and closed by tapping the overlay's buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/scripted_input.h"
#include "engine/core/class_info.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {

class VideoProbe : public Component {
public:
    static void describe(ClassBuilder<VideoProbe>& c) {
        c.message("FinishWatchingVideo", &VideoProbe::FinishWatchingVideo)
            .message("FinishWatchingVideoError", &VideoProbe::FinishWatchingVideoError);
    }
    void FinishWatchingVideo() { world().log().info("probe FinishWatchingVideo"); }
    void FinishWatchingVideoError() { world().log().info("probe FinishWatchingVideoError"); }
};

inline HeadlessOptions adsOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {testData("ads")};
    return o;
}

class AdsTest : public ::testing::Test {
protected:
    AdsTest() : backend(adsOptions()), input(backend) {
        resetGameStatics();
        world().types().add<VideoProbe>("VideoProbe");
    }
    ~AdsTest() override { resetGameStatics(); }

    World& world() { return backend.world(); }
    nest::SimulatedAdNetworks& networks() { return *world().system<nest::SimulatedAdNetworks>(); }
    // Sets both networks' fill, loads "Lobby" (the manager starts them) and lets their first
    // loads arrive.
    AdsManager& start(nest::AdFill partner, nest::AdFill primary) {
        networks().simulatedPartner().settings.fill = partner;
        networks().simulatedPrimary().settings.fill = primary;
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Lobby", &error)) << error;
        backend.stepFrames(2);
        AdsManager* ads = AdsManager::Instance();
        EXPECT_NE(ads, nullptr);
        return *ads;
    }
    AdvertOverlay* overlay() { return networks().presenter().overlay(); }
    std::string overlayText(const std::string& child) {
        AdvertOverlay* o = overlay();
        SceneObject* c = o ? o->object().findChild("Card/" + child) : nullptr;
        Text* t = c ? c->get<Text>() : nullptr;
        return t ? t->text : "";
    }
    void tapOverlay(const std::string& button) {
        ASSERT_NE(overlay(), nullptr) << "no advert on the screen";
        SceneObject* b = overlay()->object().findChild("Card/" + button);
        ASSERT_TRUE(b && b->activeInScene()) << button << " is not on the screen";
        input.tapAt(*b);
    }
    // Plays the advert to its end.
    void watch() { backend.stepSeconds(networks().presenter().advertSeconds + 0.05f); }

    // Lines logged since the last call (or the start).
    std::vector<std::string> logged() { return log.take(); }
    void forget() { log.skip(); }

    HeadlessBackend backend;
    ScriptedInput input;
    LogCapture log{world()};
};

}  // namespace tn::test
