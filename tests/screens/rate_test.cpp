// The rate prompt on the sixth launch: stars light up, a good rating opens the store page, any
// answer is stored and flushed at once and the pop-up closes half a second later.

#include "game/ui/rate.h"
#include "engine/ui/image.h"
#include "game/ui/menu_manager.h"
#include "screens/screens_fixture.h"

namespace tn::test {
namespace {

// Each test plays from the intro to the home screen until the prompt is open, then answers it
// through its buttons. The answer lives both in the static Rate::alreadyRated and in a preference
// of that name, so a test that wants the prompt again must clear both. Preferences go to a file in
// a temporary folder, which lets the tests tell what is on disk from what is only in memory.
const std::string kPopUp = "Canvas/PopUps/PopUpRate";
const std::string kStore = "https://play.google.com/store/apps/details?id=com.Vardelline";

class RateTest : protected PrefsFolder, public ScreenTest {
protected:
    RateTest() : ScreenTest(screenOptions(dir.file("prefs.json"))) {}

    // The sixth launch arrives at the home screen with the prompt opening; waits until it is open.
    void promptOpen() {
        // The splash adds one to the stored count, so 5 becomes the sixth launch.
        prefs().setInt("appStartedNumber", 5);
        launchTo("Home");
        settle(0.3f);
        ASSERT_EQ(MenuManager::activeMenu, "PopUpRate");
    }
    void tapStar(int n) {
        tap(kPopUp + "/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + std::to_string(n));
    }
    int litStars() {
        int lit = 0;
        for (int n = 1; n <= 5; ++n) {
            const std::string s = std::to_string(n);
            if (at(kPopUp + "/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + s + "/Star" +
                   s)
                    .get<Image>()
                    ->enabled())
                ++lit;
        }
        return lit;
    }
    bool promptShown() { return at("Canvas/PopUps").findChild("PopUpRate")->activeFlag(); }
    std::string ratedOnDisk() { return storedOnDisk(dir.file("prefs.json"), "alreadyRated"); }
};

TEST_F(RateTest, StarsLightUpAndOnlyAGoodRatingOpensTheStorePage) {
    // 3 and 4 lie on either side of the limit for a good rating; 1 and 5 are the ends of the
    // scale.
    for (const int stars : {1, 3, 4, 5}) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        resetGameStatics();
        promptOpen();
        // The list of opened addresses keeps growing over the loop, so each pass compares with the
        // size before its own tap.
        const size_t opened = backend.openedUrls().size();
        tapStar(stars);
        EXPECT_EQ(litStars(), stars);
        EXPECT_EQ(Rate::alreadyRated, 1);
        EXPECT_EQ(ratedOnDisk(), "1") << "flushed at once: a quit now loses nothing";
        EXPECT_EQ(backend.openedUrls().size(), opened + (stars >= 4 ? 1 : 0));
        if (stars >= 4) {
            EXPECT_EQ(backend.openedUrls().back(), kStore);
        }
        // The two waits bracket the half second: still open after 0.45 s, closed after 0.55 s.
        settle(0.45f);
        EXPECT_EQ(MenuManager::activeMenu, "PopUpRate") << "still showing the stars";
        settle(0.1f);
        EXPECT_EQ(MenuManager::activeMenu, "") << "closed half a second after the tap";
        settle(0.3f);
        EXPECT_FALSE(promptShown());
        // The static is reset at the top of the loop, but the stored answer would still keep the
        // prompt away on the next pass.
        prefs().deleteKey("alreadyRated");
    }
}

TEST_F(RateTest, OnlyTheFirstStarTappedCounts) {
    promptOpen();
    tapStar(2);
    tapStar(5);
    EXPECT_EQ(litStars(), 2);
    EXPECT_TRUE(backend.openedUrls().empty());
}

TEST_F(RateTest, DecliningClosesThePromptForGood) {
    promptOpen();
    tap(kPopUp + "/AnimationHolder/Body/Buttons/ButtonNoThanks");
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_EQ(litStars(), 0);
    EXPECT_EQ(ratedOnDisk(), "1");
    settle(0.3f);
    EXPECT_FALSE(promptShown());

    // Six launches later the prompt stays away.
    MenuManager::bStartInterstitalShown = false;
    // The count is the one that opened the prompt before, and the answer is not cleared, so only
    // the answer can keep it away.
    prefs().setInt("appStartedNumber", 5);
    launchTo("Home");
    settle(0.3f);
    EXPECT_EQ(MenuManager::activeMenu, "");
}

TEST_F(RateTest, AStorePageThatIsNoWebAddressIsNotOpened) {
    promptOpen();
    at(kPopUp).get<Rate>()->rateURL = "file:///etc/passwd";
    // Drops the lines of the launch, so the last line below stems from the tap.
    logged();
    tapStar(5);
    EXPECT_TRUE(backend.openedUrls().empty());
    EXPECT_EQ(logged().back(),
              "Refused to open 'file:///etc/passwd': only http and https addresses are opened");
    settle(0.6f);
    EXPECT_EQ(MenuManager::activeMenu, "") << "the prompt closes all the same";
}

}  // namespace
}  // namespace tn::test
