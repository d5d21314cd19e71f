#pragma once
// The home screen: play leads to the room map, the sound button switches the sound, and the
// help and other-games pop-ups open from their buttons; the back key shows an advert. Starting
// the screen allows one finger at a time from then on and loads the game's state (GameData::Init).
// On the main camera's object of "Home", beside the scene's "Canvas" with its MenuManager.
// Data: {"type": "HomeScene", "SoundOn": "Pictures/Menu/SoundOn", "SoundOff": "…",
//        "BtnSoundIcon": "Canvas/ButtonSound/Icon", "PopUpCrossPromotion":
//        "Canvas/PopUps/PopUpCrossPromotion", "PopUpHelp": "Canvas/PopUps/PopUpHelp",
//        "menuManager": "Canvas"}

#include "game/ui/screens/menu_screen.h"

class HomeScene : public MenuScreen {
public:
    // The help pop-up.
    tn::ObjectRef PopUpHelp;

    static void describe(tn::ClassBuilder<HomeScene>& c);

    void onFirstFrame() override;

    // Loads the map 0.3 s later.
    void btnPlayClick();
    void btnHelpClick();
    void btnCloseHelpClick();
    // The back key: an interstitial advert; the game does not quit.
    void ExitGame();
};
