#pragma once
// What the home screen and the room map share: the sound button, the other-games pop-up, the
// click sound, the scene's pop-up manager and its full-screen blocker, and the short wait
// before the next screen loads (describeScreen needs picture_field.h, image.h and
// menu_manager.h where it is used). The controllers sit on the scene's main camera object, where
// the back key's messages arrive.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/object_ref.h"
#include "engine/render/picture.h"

namespace tn {
class CanvasGroup;
class Image;
}  // namespace tn
class MenuManager;

class MenuScreen : public tn::Component {
public:
    // Shown on the sound button for sound on and off.
    tn::PictureRef SoundOn;
    tn::PictureRef SoundOff;
    // The sound button's picture.
    tn::ComponentRef<tn::Image> BtnSoundIcon;
    // The pop-up that shows other games.
    tn::ObjectRef PopUpCrossPromotion;
    // The scene's pop-up manager.
    tn::ComponentRef<MenuManager> menuManager;

    // Plays the click, then switches the sound and shows its picture (the click is heard only
    // when the sound comes on).
    void btnSoundClick();
    void btnMoreGamesClick();
    void ClickSound();
    // The sound button shows the sound switch as it is now (the settings pop-up's sound switch
    // sends it after a change).
    void ShowSoundButton() { showSoundPicture(); }

protected:
    template <class T>
    static void describeScreen(tn::ClassBuilder<T>& c);

    // Finds the blocker "Canvas/BlockAll" and lets the pointer through.
    void findBlockAll();
    void setBlocking(bool on);
    void showSoundPicture();
    // Waits `seconds`, then loads the scene.
    tn::Routine loadAfter(float seconds, std::string sceneName);

    tn::ComponentRef<tn::CanvasGroup> BlockAll;
};

template <class T>
void MenuScreen::describeScreen(tn::ClassBuilder<T>& c) {
    c.field("SoundOn", &MenuScreen::SoundOn)
        .field("SoundOff", &MenuScreen::SoundOff)
        .field("BtnSoundIcon", &MenuScreen::BtnSoundIcon)
        .field("PopUpCrossPromotion", &MenuScreen::PopUpCrossPromotion)
        .field("menuManager", &MenuScreen::menuManager)
        .message("btnSoundClick", &MenuScreen::btnSoundClick)
        .message("btnMoreGamesClick", &MenuScreen::btnMoreGamesClick)
        .message("ClickSound", &MenuScreen::ClickSound)
        .message("ShowSoundButton", &MenuScreen::ShowSoundButton);
}
