/*
 * Locks and unlocks the room buttons by the run's progress and leads on to a room or back home.
 * The first frame compares the buttons' numbers with GameData::LastLevel, so a later change shows
 * when the map is next started. A room tap records its number in two static places and starts the
 * delayed load; leaving goes through the question pop-up, whose yes resets LastLevel.
 */
#include "game/ui/screens/map_scene.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/picture_field.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/content/room_count.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"
#include "game/ui/menu_manager.h"

namespace {

constexpr float kRoomLoadSeconds = 0.3f;
constexpr float kHomeLoadSeconds = 0.8f;

}  // namespace

void MapScene::describe(tn::ClassBuilder<MapScene>& c) {
    describeScreen(c);
    c.field("PopUpAreYouSure", &MapScene::PopUpAreYouSure)
        .message("btnPlayClick", &MapScene::btnPlayClick)
        .message("btnBackClick", &MapScene::btnBackClick)
        .message("btnBackNo", &MapScene::btnBackNo)
        .message("btnBackYes", &MapScene::btnBackYes);
}

void MapScene::onFirstFrame() {
    findBlockAll();
    showSoundPicture();
    // With LastLevel 3, buttons 1 to 3 can be pressed and the rest cannot; a missing button is
    // logged and the loop goes on.
    for (int32_t i = 1; i <= nest::kRoomCount; ++i) {
        const std::string name = "ButtonPlayRoom" + std::to_string(i);
        tn::SceneObject* room = world().findByName(name);
        tn::Button* button = room ? room->get<tn::Button>() : nullptr;
        if (button)
            button->interactable = i <= GameData::LastLevel;
        else
            world().log().error(object().path() + ": the map has no room button \"" + name + "\"");
    }
}

void MapScene::btnPlayClick(int32_t roomNo) {
    ClickSound();
    GameData::CurrentLevel = roomNo;
    RoomSceneFlags::selectedRoom = roomNo;
    startRoutine(loadAfter(kRoomLoadSeconds, "Room"), "LoadRoom");
    setBlocking(true);
}

void MapScene::btnBackClick() {
    ClickSound();
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpAreYouSure.get());
}

void MapScene::btnBackNo() {
    ClickSound();
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpAreYouSure.get());
}

void MapScene::btnBackYes() {
    ClickSound();
    // The buttons on screen keep their state; the blocker covers them until "Home" loads.
    GameData::LastLevel = 1;
    setBlocking(true);
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpAreYouSure.get());
    startRoutine(loadAfter(kHomeLoadSeconds, "Home"), "LoadHome");
}
