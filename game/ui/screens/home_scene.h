#pragma once
// The home screen: play leads to the room map, the sound button switches the sound, and the
// help, settings and other-games pop-ups open from their buttons; the back key shows an advert.
// The help pop-up's "Show me how" starts room 1 with the tutorial, as the developer switch
// runs it, once (Tutorial::bOnRequest). Starting
// the screen allows one finger at a time from then on and loads the game's state (GameData::Init).
// On the main camera's object of "Home", beside the scene's "Canvas" with its MenuManager.
// Data: {"type": "HomeScene", "SoundOn": "Pictures/Menu/SoundOn", "SoundOff": "…",
//        "BtnSoundIcon": "Canvas/ButtonSound/Icon", "PopUpCrossPromotion":
//        "Canvas/PopUps/PopUpCrossPromotion", "PopUpHelp": "Canvas/PopUps/PopUpHelp",
//        "PopUpSettings": "Canvas/PopUps/PopUpSettings", "menuManager": "Canvas"}

#include "game/ui/screens/menu_screen.h"

class HomeScene : public MenuScreen {
public:
    // The help pop-up.
    tn::ObjectRef PopUpHelp;
    // The settings pop-up: the sound switches and the player's options.
    tn::ObjectRef PopUpSettings;

    static void describe(tn::ClassBuilder<HomeScene>& c);

    void onFirstFrame() override;

    // Loads the map 0.3 s later.
    void btnPlayClick();
    void btnHelpClick();
    void btnCloseHelpClick();
    // Room 1 with its tutorial, 0.3 s later.
    void btnShowMeHowClick();
    void btnSettingsClick();
    void btnCloseSettingsClick();
    // The back key: an interstitial advert; the game does not quit.
    void ExitGame();
};
