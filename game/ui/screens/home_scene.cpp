/*
 * Runs the home screen's buttons on top of what MenuScreen supplies. The first frame finds the
 * blocker, shows the sound state and sets up the game data; after that the buttons arrive as
 * messages under the names given in describe. A button handler clicks first, then either hands a
 * pop-up to the menu manager or starts loadAfter, which changes the scene after a short wait. The
 * tutorial request and the room number travel in static state.
 */
#include "game/ui/screens/home_scene.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/picture_field.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"
#include "game/ui/menu_manager.h"

namespace {

constexpr float kMapLoadSeconds = 0.3f;
constexpr int32_t kTutorialRoom = 1;  // the tutorial's markers are laid out in room 1

}  // namespace

void HomeScene::describe(tn::ClassBuilder<HomeScene>& c) {
    describeScreen(c);
    c.field("PopUpHelp", &HomeScene::PopUpHelp)
        .field("PopUpSettings", &HomeScene::PopUpSettings)
        .message("btnPlayClick", &HomeScene::btnPlayClick)
        .message("btnHelpClick", &HomeScene::btnHelpClick)
        .message("btnCloseHelpClick", &HomeScene::btnCloseHelpClick)
        .message("btnShowMeHowClick", &HomeScene::btnShowMeHowClick)
        .message("btnSettingsClick", &HomeScene::btnSettingsClick)
        .message("btnCloseSettingsClick", &HomeScene::btnCloseSettingsClick)
        .message("ExitGame", &HomeScene::ExitGame);
}

void HomeScene::onFirstFrame() {
    if (tn::InputSystem* input = world().system<tn::InputSystem>())
        input->setMultiTouchEnabled(false);
    findBlockAll();
    showSoundPicture();
    GameData::Init();
}

void HomeScene::btnPlayClick() {
    ClickSound();
    startRoutine(loadAfter(kMapLoadSeconds, "Map"), "LoadMap");
}

void HomeScene::btnHelpClick() {
    ClickSound();
    // With no menu manager bound, the tap only clicks.
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpHelp.get());
}

void HomeScene::btnCloseHelpClick() {
    ClickSound();
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpHelp.get());
}

void HomeScene::btnShowMeHowClick() {
    ClickSound();
    setBlocking(true);  // one tap: nothing else starts meanwhile
    // The request and the room are set before the routine starts, so they stand when "Room" loads.
    TutorialFlags::bOnRequest = true;
    RoomSceneFlags::selectedRoom = kTutorialRoom;
    GameData::CurrentLevel = kTutorialRoom;
    startRoutine(loadAfter(kMapLoadSeconds, "Room"), "LoadRoom");
}

void HomeScene::btnSettingsClick() {
    ClickSound();
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpSettings.get());
}

void HomeScene::btnCloseSettingsClick() {
    ClickSound();
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpSettings.get());
}

void HomeScene::ExitGame() {
    // Without an ads manager the message has no effect.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}
