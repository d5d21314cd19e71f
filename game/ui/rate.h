#pragma once
// The rate prompt, on the pop-up "PopUps/PopUpRate" of the home screen: five star buttons and a
// button that declines. Four or five stars open the game's store page (`rateUrlAndroid`, a
// designer setting; only http and https addresses are opened); one to three only light the
// stars. Either way, and on declining, the answer is stored and flushed at once and the prompt
// never comes back; the pop-up closes half a second after the stars light up. Only the first
// star tapped counts.
//
// When the prompt appears is the splash screen's and the menu manager's business: they share the
// two counters below.
//
// Stars: "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG<n>/Star<n>", each with
// an image that is disabled while the star is unlit.
// Data, on the pop-up: {"type": "Rate", "rateUrlAndroid": "https://…"}; the star buttons send
// {"target": "Canvas/PopUps/PopUpRate", "method": "RateClicked", "int": n}, the declining
// button "NoThanks".

#include <cstdint>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "game/state/play_flags.h"

// Its two counters (appStartedNumber, alreadyRated) are RateFlags in game/state/play_flags.h.
class Rate : public tn::Component, public RateFlags {
public:
    // The store page opened on a good rating.
    std::string rateUrlAndroid;
    // The page actually opened, taken from the setting when the scene starts.
    std::string rateURL;
    // The first star tap has been taken.
    bool rateClicked = false;

    static void describe(tn::ClassBuilder<Rate>& c);

    void onCreated() override;

    // A star button; `number` is its position, 1 to 5.
    void RateClicked(int32_t number);
    // The declining button.
    void NoThanks();
    // Puts the pop-up's animation straight into its open state.
    void ShowRateMenu();
    // Closes the pop-up through the menu manager on "Canvas".
    void HideRateMenu(tn::SceneObject* menu);

    // Lights stars 1 to `number`, opens the store page for 4 and 5, and closes the pop-up
    // half a second later; any other number does nothing.
    tn::Routine ActivateStars(int32_t number);

private:
    void rememberAnswer();
    void lightStars(int32_t number);
};
