// The simulated ad networks through their interfaces: loads that fill or fail as set, every
// event a frame or more after the call, the advert overlay freezing the game behind it, and
// the settings file and flag that choose how they fill.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>

#include "ads/ads_fixture.h"
#include "game/ads/ads_setup.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using Lines = std::vector<std::string>;

// Talks to the networks through their own interfaces. Apart from the banner test, no test here
// calls start(), so the ad events in the log are the ones a test wrote with note().
class SimulatedNetworksTest : public AdsTest {
protected:
    // An interstitial whose events are written to the log as "ad <event>".
    std::unique_ptr<nest::PrimaryInterstitial> interstitial() {
        auto ad = networks().primary().createInterstitial("test/interstitial");
        // The handlers go by position: loaded, failed with its message, opening, closed, leaving.
        // They capture the fixture, which outlives an ad held in a test body.
        ad->attach(
            {[this] { note("loaded"); }, [this](const std::string& m) { note("failed " + m); },
             [this] { note("opening"); }, [this] { note("closed"); }, [this] { note("leaving"); }});
        return ad;
    }
    // Going through the world's log lets logged() and forget() treat these events like the
    // manager's own lines, order included.
    void note(const std::string& what) { world().log().info("ad " + what); }
};

TEST_F(SimulatedNetworksTest, LoadsFillOrFailAsSetAndAlwaysInALaterFrame) {
    struct Case {
        const char* name;
        nest::SimulatedNetworkSettings settings;
        int framesBefore;  // frames with nothing heard
        Lines heard;
    };
    // The settings read fill, load seconds, fill chance. Only the slow fill waits out its seconds:
    // 0.5 s at 60 frames a second is 30 frames, so 29 pass in silence and the event comes in the
    // 30th. The fill, fail and random rows answer in the first frame although their seconds say 3.
    // A chance of 0 or 1 makes the random fill certain either way.
    const Case cases[] = {
        {"fill", {nest::AdFill::Fill, 3.f, 0.5f}, 0, {"ad loaded"}},
        {"fail", {nest::AdFill::Fail, 3.f, 0.5f}, 0, {"ad failed No fill"}},
        {"slow", {nest::AdFill::Slow, 0.5f, 0.5f}, 29, {"ad loaded"}},
        {"random, never", {nest::AdFill::Random, 3.f, 0.f}, 0, {"ad failed No fill"}},
        {"random, always", {nest::AdFill::Random, 3.f, 1.f}, 0, {"ad loaded"}},
    };
    for (const Case& c : cases) {
        networks().simulatedPrimary().settings = c.settings;
        // Each case gets its own ad, destroyed at the end of the round, so no loaded state carries
        // over into the next case.
        auto ad = interstitial();
        forget();
        ad->load(nest::AdRequestBuilder().build());
        EXPECT_TRUE(logged().empty()) << c.name << ": never inside the call";
        for (int f = 0; f < c.framesBefore; ++f)
            backend.stepFrames(1);
        EXPECT_TRUE(logged().empty()) << c.name;
        EXPECT_FALSE(ad->isLoaded()) << c.name;
        backend.stepFrames(1);
        EXPECT_EQ(logged(), c.heard) << c.name;
        // The ad's own state has to agree with the event that was heard: loaded after "ad loaded",
        // not loaded after a failure.
        EXPECT_EQ(ad->isLoaded(), c.heard.front() == "ad loaded") << c.name;
    }
}

TEST(SimulatedNetworks, RandomFillsRepeatRunAfterRun) {
    // Builds a whole new backend for each run, so the random sequence starts over. The result is a
    // string with one digit per load, 1 for filled and 0 for failed.
    auto draws = [] {
        HeadlessBackend backend(gameOptions(TIDYNEST_ASSET_DIR));
        nest::SimulatedPrimaryNetwork& primary =
            backend.world().system<nest::SimulatedAdNetworks>()->simulatedPrimary();
        primary.settings = {nest::AdFill::Random, 0.f, 0.5f};
        std::string out;
        for (int i = 0; i < 24; ++i) {
            auto ad = primary.createInterstitial("x");
            ad->load(nest::AdRequestBuilder().build());
            backend.stepFrames(1);
            out += ad->isLoaded() ? '1' : '0';
        }
        return out;
    };
    const std::string first = draws();
    EXPECT_EQ(first, draws()) << "seeded from settings/ads.json";
    // Two equal runs would prove little if each load came out the same. At a chance of one half,
    // 24 draws should hold both digits, and as the seed is fixed the outcome does not vary between
    // test runs.
    EXPECT_NE(first.find('0'), std::string::npos) << first;
    EXPECT_NE(first.find('1'), std::string::npos) << first;
}

TEST_F(SimulatedNetworksTest, PartnerPlacementsLoadOnceInitialisedAndReportEveryShow) {
    nest::PartnerAdNetwork& partner = networks().partner();
    EXPECT_FALSE(partner.isReady("video"));
    backend.stepFrames(1);
    EXPECT_FALSE(partner.isReady("video")) << "nothing loads before initialising";
    // Initialising starts the loads of "video" and "rewardedVideo", which still need a frame to
    // finish.
    partner.initialize("game");
    EXPECT_FALSE(partner.isReady("video"));
    backend.stepFrames(1);
    EXPECT_TRUE(partner.isReady("video"));
    EXPECT_TRUE(partner.isReady("rewardedVideo"));
    // Asking has a side effect here: the first question about an unknown placement starts its
    // load, and so the same question is answered with yes a frame later.
    EXPECT_FALSE(partner.isReady("bonus")) << "a new placement starts loading when asked";
    backend.stepFrames(1);
    EXPECT_TRUE(partner.isReady("bonus"));

    std::vector<nest::PartnerShowResult> results;
    // The callback writes into results by reference, so results has to outlive every show that
    // uses these options.
    const nest::PartnerShowOptions options{
        [&](nest::PartnerShowResult r) { results.push_back(r); }};
    partner.show("nowhere", options);
    EXPECT_TRUE(results.empty());
    backend.stepFrames(1);
    EXPECT_EQ(results, std::vector<nest::PartnerShowResult>{nest::PartnerShowResult::Failed});

    partner.show("video", options);
    // The placement is used up by the call itself, a frame before the overlay appears.
    EXPECT_FALSE(partner.isReady("video"));
    backend.stepFrames(1);
    ASSERT_NE(overlay(), nullptr);
    // This placement was ready, so the advert already on screen is what stands in its way.
    partner.show("rewardedVideo", options);
    backend.stepFrames(1);
    EXPECT_EQ(results.back(), nest::PartnerShowResult::Failed) << "one advert at a time";
    watch();
    tapOverlay("ButtonClose");
    backend.stepFrames(1);
    EXPECT_EQ(results.back(), nest::PartnerShowResult::Finished);
    backend.stepFrames(1);
    EXPECT_TRUE(partner.isReady("video")) << "loaded again after the show";
}

TEST_F(SimulatedNetworksTest, TheOverlayFreezesTheGameCountsDownAndThenOffersTheClose) {
    // A scale other than 1 tells putting the old value back apart from simply setting it to 1.
    world().setTimeScale(0.5f);
    auto ad = interstitial();
    ad->load(nest::AdRequestBuilder().build());
    backend.stepFrames(1);
    forget();
    ad->show();
    backend.stepFrames(1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(logged(), Lines{"ad opening"});
    EXPECT_FLOAT_EQ(world().clock().timeScale, 0.f);
    // Kept to show at the end that game time stood still through the whole countdown, which
    // therefore cannot run on this clock.
    const double frozenAt = world().clock().time;
    // This reference is used again after the scene load below, which works only because the
    // overlay outlives the scene.
    SceneObject& card = *overlay()->object().findChild("Card");
    EXPECT_FALSE(card.findChild("ButtonClose")->activeFlag());
    EXPECT_FALSE(card.findChild("ButtonSkip")->activeFlag());
    EXPECT_EQ(overlayText("Countdown"), "You can close this in 5");
    input.tapAt(*card.findChild("Headline"));
    EXPECT_NE(overlay(), nullptr) << "a tap beside the buttons does nothing";

    // Loading a scene in the middle of the countdown checks that neither the overlay nor the
    // freeze belongs to the scene that was replaced.
    ASSERT_TRUE(world().loadSceneNow("Next"));
    watch();
    EXPECT_NE(overlay(), nullptr) << "stays over a scene load";
    EXPECT_EQ(overlayText("Countdown"), "Thanks for watching!");
    EXPECT_TRUE(card.findChild("ButtonClose")->activeFlag());
    EXPECT_DOUBLE_EQ(world().clock().time, frozenAt);
    tapOverlay("ButtonClose");
    EXPECT_FLOAT_EQ(world().clock().timeScale, 0.5f) << "the game runs as it did before";
    // The time scale is already back after the tap; the closed event needs this further frame,
    // like other network events.
    backend.stepFrames(1);
    EXPECT_EQ(logged(), Lines{"ad closed"});
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(SimulatedNetworksTest, AnInterstitialReplacedInsideItsOwnHandlerIsSafe) {
    std::unique_ptr<nest::PrimaryInterstitial> ad = networks().primary().createInterstitial("x");
    int heard = 0;
    ad->attach({[&] {
                    ++heard;
                    // The assignment destroys the ad whose handler is still running, and the next
                    // line reads the captured reference again. The network therefore has to keep
                    // the running handler alive until it returns.
                    ad = networks().primary().createInterstitial("x");  // no handlers
                    ad->load(nest::AdRequestBuilder().build());
                },
                {},
                {},
                {},
                {}});
    ad->load(nest::AdRequestBuilder().build());
    // The first frame loads the original ad and runs its handler, and the second loads the
    // replacement. That one has no handlers, so heard stays at 1.
    backend.stepFrames(3);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(SimulatedNetworksTest, OnlyALoadedAdShowsAndOnlyOneAtATime) {
    auto ad = interstitial();
    forget();
    ad->show();
    backend.stepFrames(2);
    EXPECT_EQ(overlay(), nullptr) << "nothing loaded, nothing shown";
    EXPECT_TRUE(logged().empty());

    // The rewarded video is a single object that the network owns and lends by reference, unlike
    // an interstitial, which belongs to whoever created it.
    nest::PrimaryRewardedVideo& video = networks().primary().rewardedVideo();
    // Only the third handler, for the opening, is set. The exact log comparison below would show
    // it if the video opened too.
    video.attach({{}, {}, [this] { note("video opening"); }, {}, {}, {}, {}});
    ad->load(nest::AdRequestBuilder().build());
    video.load(nest::AdRequestBuilder().build(), "test/rewarded-video");
    backend.stepFrames(1);
    forget();
    ad->show();
    video.show();  // in the same frame: the interstitial comes first
    backend.stepFrames(1);
    EXPECT_EQ(logged(), Lines{"ad opening"});
    EXPECT_EQ(overlayText("Network"), "Primary network · advert");
    EXPECT_TRUE(video.isLoaded()) << "it was not shown, so it can be shown later";
}

TEST_F(SimulatedNetworksTest, TheBannerCanBeLeftOut) {
    // Has to be set before start(), which is what puts the banner up.
    networks().simulatedPrimary().showBanner = false;
    start(nest::AdFill::Fill, nest::AdFill::Fill);
    EXPECT_EQ(networks().simulatedPrimary().banner(), nullptr);
}

// One settings file and what reading it should give. For a file with an error, the fills and
// seconds are the defaults, because a failed read must leave the settings as they were.
struct SettingsCase {
    const char* name;
    const char* file;
    const char* error;  // empty when the file is good
    nest::AdFill primary, partner;
    float loadSeconds;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AdsSettingsTest, ReadStrictlyWithTheKeyNamed) {
    const SettingsCase& c = GetParam();
    // Declared before the backend so that it is destroyed after it, and the directory outlasts its
    // reader.
    TempDir dir;
    dir.write("settings/ads.json", c.file);
    HeadlessBackend backend(testOptions(dir.path()));
    nest::SimulatedAdsSettings settings;
    std::string error;
    // An empty error text in the row stands for success, so the return value and the message are
    // checked against the same field.
    EXPECT_EQ(nest::loadSimulatedAdsSettings(backend.world(), settings, error), *c.error == '\0');
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(settings.primary.fill, c.primary);
    EXPECT_EQ(settings.partner.fill, c.partner);
    EXPECT_FLOAT_EQ(settings.partner.loadSeconds, c.loadSeconds);
}

// Keys at the top level apply to both networks, and a network's own block overrides them. In
// OneNetworkOverrides the partner block comes first in the file and still wins: the partner keeps
// "fail" although "random" follows, and takes only its 1 second from the shared key. Errors name a
// nested key by its path, as in "partner.fill".
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettingsTest,
    ::testing::Values(
        SettingsCase{"Shared", R"({"fill": "slow", "loadSeconds": 2})", "", nest::AdFill::Slow,
                     nest::AdFill::Slow, 2.f},
        SettingsCase{"OneNetworkOverrides",
                     R"({"partner": {"fill": "fail"}, "fill": "random", "loadSeconds": 1})", "",
                     nest::AdFill::Random, nest::AdFill::Fail, 1.f},
        SettingsCase{
            "BadFill", R"({"partner": {"fill": "sometimes"}})",
            R"(settings/ads.json: "partner.fill" must be "fill", "fail", "slow" or "random")",
            nest::AdFill::Fill, nest::AdFill::Fill, 3.f},
        SettingsCase{"BadChance", R"({"fillChance": 2})",
                     R"(settings/ads.json: "fillChance" must be a number from 0 to 1)",
                     nest::AdFill::Fill, nest::AdFill::Fill, 3.f},
        SettingsCase{"UnknownKey", R"({"fil": "fail"})", R"(settings/ads.json: "fil" is unknown)",
                     nest::AdFill::Fill, nest::AdFill::Fill, 3.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsFlag, ChoosesTheFillOrSaysWhatItTakes) {
    HeadlessBackend backend(gameOptions(TIDYNEST_ASSET_DIR));
    std::string error;
    // One call sets both networks, whatever the settings file chose for each of them.
    EXPECT_TRUE(nest::setSimulatedAdFill(backend.world(), "fail", error));
    auto& sim = *backend.world().system<nest::SimulatedAdNetworks>();
    EXPECT_EQ(sim.simulatedPrimary().settings.fill, nest::AdFill::Fail);
    EXPECT_EQ(sim.simulatedPartner().settings.fill, nest::AdFill::Fail);

    // Runs the real program as a separate process, because its exit code and exact output are what
    // is checked.
    const std::string cmd = std::string(TIDYNEST_BINARY) + " --headless --ads never";
    std::string output;
    const int code = runCommand(cmd, output);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(output, "tidynest: --ads needs fill, fail, slow or random\n");
}

}  // namespace
}  // namespace tn::test
