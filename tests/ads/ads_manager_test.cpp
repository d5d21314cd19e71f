// The ads manager on the simulated networks: partner first, the primary network as fallback,
// the availability probe, every handler's log line, the reward before the close and the
// second interstitial that nobody hears.

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ads_fixture.h"
#include "game/state/game_data.h"

namespace tn::test {
namespace {

using Lines = std::vector<std::string>;

// Matches a whole line, not a part of one, so an expected string must hold the full text that was
// logged.
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// The position of `line` in `lines`, or -1.
long where(const Lines& lines, const std::string& line) {
    // Finds the first match only: a line logged twice gives the position of its earlier copy.
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

TEST_F(AdsTest, CreationRenamesKeepsAndStartsBothNetworks) {
    EXPECT_EQ(AdsManager::Instance(), nullptr) << "never created on demand";
    // The first argument sets how the partner fills and the second how the primary does, the order
    // in which AvailabilityTest passes them.
    AdsManager& ads = start(nest::AdFill::Fill, nest::AdFill::Fill);
    EXPECT_EQ(ads.object().name(), "AdsManager");
    EXPECT_EQ(networks().simulatedPrimary().appId(), "tidynest-app-placeholder");
    EXPECT_EQ(networks().simulatedPartner().gameId(), "tidynest-game-placeholder");
    EXPECT_NE(networks().simulatedPrimary().banner(), nullptr) << "the banner is up";
    // Ends the test on null, because the next line reads through this pointer.
    ASSERT_NE(ads.interstitialPrimary, nullptr);
    EXPECT_TRUE(ads.interstitialPrimary->isLoaded());
    EXPECT_TRUE(ads.rewardBasedPrimaryVideo->isLoaded());
    // Reading the log also empties it: the next logged() gives only lines written since this one.
    // A test that checks one batch several times therefore keeps a copy, as here.
    const Lines lines = logged();
    EXPECT_TRUE(has(lines, "HandleAdLoaded event received"));
    EXPECT_TRUE(has(lines, "HandleRewardBasedVideoLoaded event received"));

    ASSERT_TRUE(world().loadSceneNow("Next"));
    backend.stepFrames(1);
    EXPECT_EQ(AdsManager::Instance(), &ads) << "lives through scene loads";
    EXPECT_NE(networks().simulatedPrimary().banner(), nullptr);
}

TEST_F(AdsTest, BothNetworksReadyThePartnerShowsTheVideoAndPaysOnFinish) {
    AdsManager& ads = start(nest::AdFill::Fill, nest::AdFill::Fill);
    // With this flag set, the probe below not only answers through bWatchVideoReady but also shows
    // the advert. With it clear, it only answers.
    GameData::bWatchVideoStart = true;
    forget();
    ads.IsVideoRewardAvailable();
    EXPECT_TRUE(GameData::bWatchVideoReady);
    EXPECT_TRUE(logged().empty()) << "nothing happens inside the call";
    backend.stepFrames(1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlayText("Network"), "Partner network · rewarded video");
    EXPECT_TRUE(ads.rewardBasedPrimaryVideo->isLoaded()) << "kept for later";
    EXPECT_FLOAT_EQ(world().clock().timeScale, 0.f) << "the game waits behind the advert";

    watch();
    // The partner reports its result at the close, so watching to the end pays nothing yet. The
    // primary network differs: it pays as soon as the video has been watched.
    EXPECT_FALSE(has(logged(), "probe FinishWatchingVideo")) << "paid when closed";
    tapOverlay("ButtonClose");
    backend.stepFrames(1);
    const Lines lines = logged();
    // This has to stop the test if the line is absent. where() would then give -1, and -1 + 1 = 0
    // would match a completion line at position 0.
    ASSERT_TRUE(has(lines, "probe FinishWatchingVideo"));
    EXPECT_EQ(where(lines, "probe FinishWatchingVideo") + 1,
              where(lines, "Video completed - Offer a reward to the player"));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FLOAT_EQ(world().clock().timeScale, 1.f);
    // The frame before this one brought the result; the placement needs one more to load again.
    backend.stepFrames(1);
    EXPECT_TRUE(ads.isVideoAvaiable()) << "the placement loads again";
}

TEST_F(AdsTest, ASkippedPartnerVideoEarnsNothing) {
    AdsManager& ads = start(nest::AdFill::Fill, nest::AdFill::Fail);
    GameData::bWatchVideoStart = true;
    ads.IsVideoRewardAvailable();
    backend.stepFrames(1);
    EXPECT_EQ(overlayText("Countdown"), "Reward in 5");
    backend.stepSeconds(1.f);
    EXPECT_EQ(overlayText("Countdown"), "Reward in 4") << "counts down while the game stands";
    forget();
    tapOverlay("ButtonSkip");
    backend.stepFrames(2);
    const Lines lines = logged();
    EXPECT_TRUE(has(lines, "Video was skipped - Do NOT reward the player"));
    EXPECT_FALSE(has(lines, "probe FinishWatchingVideo"));
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdsTest, ThePrimaryVideoPaysAtItsRewardBeforeItIsClosedThenLoadsTheNext) {
    // The partner has nothing to show, so the request falls through to the primary network.
    AdsManager& ads = start(nest::AdFill::Fail, nest::AdFill::Fill);
    GameData::bWatchVideoStart = true;
    forget();
    ads.IsVideoRewardAvailable();
    backend.stepFrames(1);
    EXPECT_EQ(overlayText("Network"), "Primary network · rewarded video");
    // Comparing the whole list checks the order as well, and that nothing else was logged, which
    // has() cannot tell.
    EXPECT_EQ(logged(), (Lines{"HandleRewardBasedVideoOpened event received",
                               "HandleRewardBasedVideoStarted event received"}));
    watch();
    EXPECT_EQ(logged(), (Lines{"probe FinishWatchingVideo",
                               "HandleRewardBasedVideoRewarded event received for 1 coins"}));
    EXPECT_NE(overlay(), nullptr) << "still open";
    EXPECT_FALSE(ads.rewardBasedPrimaryVideo->isLoaded());
    tapOverlay("ButtonClose");
    // The first frame brings the closed event and the second the loaded event of the next video.
    // The early-close test below steps a single frame and so hears the close alone.
    backend.stepFrames(2);
    EXPECT_EQ(logged(), (Lines{"HandleRewardBasedVideoClosed event received",
                               "HandleRewardBasedVideoLoaded event received"}));
    EXPECT_TRUE(ads.rewardBasedPrimaryVideo->isLoaded());
}

TEST_F(AdsTest, ThePrimaryVideoClosedEarlyPaysNothing) {
    AdsManager& ads = start(nest::AdFill::Fail, nest::AdFill::Fill);
    GameData::bWatchVideoStart = true;
    ads.IsVideoRewardAvailable();
    backend.stepFrames(2);
    // Drops the opened and started lines, so that the exact comparison below is about the close
    // only.
    forget();
    tapOverlay("ButtonSkip");
    backend.stepFrames(1);
    EXPECT_EQ(logged(), Lines{"HandleRewardBasedVideoClosed event received"});
}

// One row of the availability table. The fills and wantVideo are the input; ready is the answer
// expected in bWatchVideoReady, and shows tells whether an overlay is up one frame after the call.
struct ProbeCase {
    const char* name;
    nest::AdFill partner, primary;
    bool wantVideo;
    bool ready;
    Lines during;  // logged inside the call
    bool shows;
};

// GoogleTest finds this overload through the argument's type and prints the case name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

// AdsTest is already a GoogleTest fixture, so the parameter comes from the interface class alone;
// TestWithParam would bring in a second Test base.
class AvailabilityTest : public AdsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(AvailabilityTest, AnswersThroughTheFlagAndShowsOnlyWhenTheRoomWantsAVideo) {
    const ProbeCase& c = GetParam();
    AdsManager& ads = start(c.partner, c.primary);
    // Starts the flag at the opposite of the expected answer, so the check after the probe cannot
    // pass on a value nobody wrote.
    GameData::bWatchVideoReady = !c.ready;
    GameData::bWatchVideoStart = c.wantVideo;
    EXPECT_EQ(ads.isVideoAvaiable(), c.ready) << "the plain answer";
    forget();
    ads.IsVideoRewardAvailable();
    EXPECT_EQ(GameData::bWatchVideoReady, c.ready);
    EXPECT_EQ(logged(), c.during);
    backend.stepFrames(1);
    EXPECT_EQ(overlay() != nullptr, c.shows);
}

// Each row reads partner fill, primary fill, wanted, ready, lines logged inside the call, shown.
// NothingReadyAsked, for example, wants a video that neither network has: the flag goes false, the
// error probe is logged before the call returns, and no overlay follows. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvailabilityTest,
    ::testing::Values(
        ProbeCase{
            "PartnerReadyNotAsked", nest::AdFill::Fill, nest::AdFill::Fail, false, true, {}, false},
        ProbeCase{
            "PrimaryReadyNotAsked", nest::AdFill::Fail, nest::AdFill::Fill, false, true, {}, false},
        ProbeCase{"NothingReadyNotAsked",
                  nest::AdFill::Fail,
                  nest::AdFill::Fail,
                  false,
                  false,
                  {},
                  false},
        ProbeCase{"NothingReadyAsked",
                  nest::AdFill::Fail,
                  nest::AdFill::Fail,
                  true,
                  false,
                  {"probe FinishWatchingVideoError"},
                  false},
        ProbeCase{
            "PrimaryReadyAsked", nest::AdFill::Fail, nest::AdFill::Fill, true, true, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AnInterstitialWithNothingReadyStartsALoadAndShowsNothing) {
    AdsManager& ads = start(nest::AdFill::Fail, nest::AdFill::Fail);
    // This read takes the failure of the first load out of the log, so the single line expected
    // further down belongs to the load that ShowInterstitial starts.
    EXPECT_TRUE(has(logged(), "HandleFailedToReceiveAd event received with message: No fill"));
    ads.ShowInterstitial();
    backend.stepFrames(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(logged(), Lines{"HandleFailedToReceiveAd event received with message: No fill"})
        << "the request loaded it again; no retry after that";
    backend.stepSeconds(5.f);
    EXPECT_TRUE(logged().empty());
}

TEST_F(AdsTest, ThePartnerServesTheInterstitialWhenItsVideoIsReady) {
    AdsManager& ads = start(nest::AdFill::Fill, nest::AdFill::Fill);
    forget();
    ads.ShowInterstitial();
    backend.stepFrames(1);
    EXPECT_EQ(overlayText("Network"), "Partner network · advert");
    watch();
    tapOverlay("ButtonClose");
    // Gives a result or a primary event time to arrive late before the log is checked for silence.
    backend.stepFrames(2);
    EXPECT_TRUE(logged().empty()) << "no result callback, no reward, no primary events";
    EXPECT_TRUE(ads.interstitialPrimary->isLoaded());
}

TEST_F(AdsTest, TheSecondInterstitialOfARunIsNeverHeard) {
    AdsManager& ads = start(nest::AdFill::Fail, nest::AdFill::Fill);
    forget();
    ads.ShowInterstitial();
    backend.stepFrames(1);
    EXPECT_EQ(overlayText("Network"), "Primary network · advert");
    EXPECT_TRUE(overlay()->object().findChild("Card/ButtonSkip")->activeFlag() == false)
        << "an interstitial cannot be skipped";
    tapOverlay("ButtonVisit");
    watch();
    tapOverlay("ButtonClose");
    // The first frame delivers the close, at which the manager swaps in a new interstitial; the
    // next lets that one finish loading.
    backend.stepFrames(2);
    Lines lines = logged();
    EXPECT_TRUE(has(lines, "HandleAdOpened event received"));
    EXPECT_TRUE(has(lines, "HandleAdLeftApplication event received"));
    EXPECT_TRUE(has(lines, "HandleAdClosed event received"));
    EXPECT_FALSE(has(lines, "HandleAdLoaded event received")) << "the new one has no handlers";
    // Borrowed from the manager's smart pointer, to tell by address after the next show whether
    // the ad was replaced.
    nest::PrimaryInterstitial* second = ads.interstitialPrimary.get();
    EXPECT_TRUE(second->isLoaded());

    // The replacement was given no handlers, so its close never reaches the manager. Nothing swaps
    // it or loads it again, and the same object stays behind, used up.
    ads.ShowInterstitial();
    backend.stepFrames(1);
    ASSERT_NE(overlay(), nullptr) << "the second one shows";
    watch();
    tapOverlay("ButtonClose");
    backend.stepFrames(2);
    EXPECT_TRUE(logged().empty()) << "but nobody hears it";
    EXPECT_EQ(ads.interstitialPrimary.get(), second) << "and nothing replaces it";
    EXPECT_FALSE(second->isLoaded());

    // The used-up ad is not loaded, so this request loads it instead of showing it, and the one
    // after it shows the same object again.
    ads.ShowInterstitial();
    backend.stepFrames(1);
    EXPECT_EQ(overlay(), nullptr) << "this request only loads it";
    ads.ShowInterstitial();
    backend.stepFrames(1);
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(AdsTest, ThePartnerFailingToShowIsLogged) {
    AdsManager& ads = start(nest::AdFill::Fail, nest::AdFill::Fail);
    forget();
    // Called directly, without asking whether a video is ready. The partner then reports a failed
    // show through the result callback, one frame later.
    ads.PartnerAdsShowVideo();
    EXPECT_TRUE(logged().empty());
    backend.stepFrames(1);
    EXPECT_EQ(logged(), Lines{"Video failed to show"});
}

TEST_F(AdsTest, ANetworkEventAfterTheManagerIsGoneReachesNobody) {
    AdsManager& ads = start(nest::AdFill::Fill, nest::AdFill::Fill);
    GameData::bWatchVideoStart = true;
    ads.ShowVideoReward(0);  // the partner's video, with the manager's result callback
    ads.PrimaryShowVideo();  // and the network's own video object, with its handlers
    backend.stepFrames(1);
    // The advert is still open at this point. The reference must not be used after the manager's
    // object is gone, so the rest of the test goes through Instance() and the log.
    ads.object().destroy();
    backend.stepFrames(1);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    forget();
    watch();
    tapOverlay("ButtonClose");
    backend.stepFrames(3);
    // Looking for the bare word catches the partner's result lines, the primary's
    // HandleRewardBasedVideo lines and the reward probe in one check.
    for (const std::string& line : logged())
        EXPECT_EQ(line.find("Video"), std::string::npos) << line;
}

}  // namespace
}  // namespace tn::test
