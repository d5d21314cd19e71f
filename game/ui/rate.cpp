/*
 * Takes the player's answer to the rate prompt, a number of stars or a refusal, and stores at once
 * that it was given, so that the home screen's check stops asking. A star tap then runs
 * ActivateStars, which lights the stars, opens the web address for a high rating and closes the
 * pop-up after a short wait. Closing goes through the MenuManager on "Canvas".
 */
#include "game/ui/rate.h"

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/platform/web_address.h"
#include "engine/ui/image.h"
#include "game/state/game_prefs.h"
#include "game/ui/menu_manager.h"

namespace {

constexpr const char* kPopUp = "PopUpRate";
constexpr float kShowStarsSeconds = 0.5f;
constexpr int32_t kStars = 5;
constexpr int32_t kGoodRating = 4;

// For 3 the path ends in "StarsHolder/StarBG3/Star3".
std::string starPath(int32_t n) {
    const std::string s = std::to_string(n);
    return std::string(kPopUp) + "/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + s +
           "/Star" + s;
}

}  // namespace

void Rate::describe(tn::ClassBuilder<Rate>& c) {
    c.field("rateUrlAndroid", &Rate::rateUrlAndroid)
        .message("RateClicked", &Rate::RateClicked)
        .message("NoThanks", &Rate::NoThanks)
        .message("ShowRateMenu", &Rate::ShowRateMenu)
        .routine("ActivateStars", &Rate::ActivateStars);
}

void Rate::onCreated() {
    rateURL = rateUrlAndroid;
}

void Rate::rememberAnswer() {
    alreadyRated = 1;
    GamePrefs::Set(PrefKeys::alreadyRated, 1);
    GamePrefs::Save();
}

void Rate::RateClicked(int32_t number) {
    // Ignores further taps while the stars are shown, so the address is not opened twice.
    if (rateClicked) return;
    rememberAnswer();
    rateClicked = true;
    // Started by name, which relies on the routine registered in describe.
    startRoutine("ActivateStars", tn::Value(number));
}

void Rate::lightStars(int32_t number) {
    for (int32_t n = 1; n <= number; ++n) {
        tn::SceneObject* star = world().find(starPath(n));
        tn::Image* image = star ? star->get<tn::Image>() : nullptr;
        if (image)
            image->setEnabled(true);
        else
            world().log().error(object().path() + ": Rate: no star image at '" + starPath(n) + "'");
    }
}

tn::Routine Rate::ActivateStars(int32_t number) {
    if (number < 1 || number > kStars) co_return;
    lightStars(number);
    // Ratings 4 and 5 open the address; 1 to 3 only light their stars and close.
    if (number >= kGoodRating) tn::openWebAddress(world(), rateURL);
    co_await tn::seconds(kShowStarsSeconds);
    HideRateMenu(world().findByName(kPopUp));
}

void Rate::NoThanks() {
    rememberAnswer();
    HideRateMenu(world().findByName(kPopUp));
}

void Rate::ShowRateMenu() {
    if (tn::Animator* animator = object().get<tn::Animator>()) animator->play("Open");
}

// Closing through the manager also plays the sound and, outside the room, pops a back-key entry.
void Rate::HideRateMenu(tn::SceneObject* menu) {
    tn::SceneObject* canvas = world().find("Canvas");
    MenuManager* manager = canvas ? canvas->get<MenuManager>() : nullptr;
    if (!manager) {
        world().log().error(object().path() +
                            ": Rate: no MenuManager on \"Canvas\" to close the "
                            "rate pop-up");
        return;
    }
    manager->ClosePopUpMenu(menu);
}
