/*
 * Prepares the home screen on its first frame and answers its buttons. The button handlers play
 * the click sound, then either start a delayed scene load or hand the help pop-up to the
 * MenuManager, which does the opening and closing.
 */
#include "game/ui/screens/home_scene.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/picture_field.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/state/game_data.h"
#include "game/ui/menu_manager.h"

namespace {

constexpr float kMapLoadSeconds = 0.3f;

}  // namespace

void HomeScene::describe(tn::ClassBuilder<HomeScene>& c) {
    describeScreen(c);
    c.field("PopUpHelp", &HomeScene::PopUpHelp)
        .message("btnPlayClick", &HomeScene::btnPlayClick)
        .message("btnHelpClick", &HomeScene::btnHelpClick)
        .message("btnCloseHelpClick", &HomeScene::btnCloseHelpClick)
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
    // With no manager set, the button only clicks.
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpHelp.get());
}

void HomeScene::btnCloseHelpClick() {
    ClickSound();
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpHelp.get());
}

void HomeScene::ExitGame() {
    // The ads manager may be absent, in which case the call does nothing.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}
