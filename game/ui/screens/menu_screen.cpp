/*
 * Holds the steps the menu screens share: switching the pointer blocker, playing the click,
 * flipping the sound and changing scene after a wait. Derived screens call findBlockAll first,
 * since setBlocking does nothing until BlockAll is bound.
 */
#include "game/ui/screens/menu_screen.h"

#include "engine/core/world.h"
#include "engine/render/picture_field.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/ui/menu_manager.h"
#include "game/ui/screens/scene_loads.h"

namespace {

void playClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

}  // namespace

void MenuScreen::findBlockAll() {
    tn::SceneObject* blocker = world().find("Canvas/BlockAll");
    // An object without a CanvasGroup counts as a missing blocker.
    BlockAll = blocker ? blocker->get<tn::CanvasGroup>() : nullptr;
    if (!BlockAll)
        world().log().error(object().path() + ": no blocker \"Canvas/BlockAll\" on this screen");
    setBlocking(false);
}

void MenuScreen::setBlocking(bool on) {
    if (tn::CanvasGroup* blocker = BlockAll.get()) blocker->blocksPointer = on;
}

void MenuScreen::showSoundPicture() {
    if (tn::Image* icon = BtnSoundIcon.get())
        icon->setPicture(SoundManager::soundOn == 0 ? SoundOff : SoundOn);
}

void MenuScreen::btnSoundClick() {
    playClick();
    SoundManager* sound = SoundManager::Instance();
    // Read before SetSound, so the switch and the picture follow the same decision.
    const bool turnOn = SoundManager::soundOn == 0;
    if (sound) sound->SetSound(turnOn);
    if (tn::Image* icon = BtnSoundIcon.get()) icon->setPicture(turnOn ? SoundOn : SoundOff);
    playClick();
}

void MenuScreen::btnMoreGamesClick() {
    playClick();
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpCrossPromotion.get());
}

void MenuScreen::ClickSound() {
    playClick();
}

// The scene name is taken by value because the coroutine must own it past the wait; a view of the
// caller's text could be gone by then.
tn::Routine MenuScreen::loadAfter(float seconds, std::string sceneName) {
    co_await tn::seconds(seconds);
    nest::loadSceneOrLog(*this, sceneName);
}
