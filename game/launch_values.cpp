#include "game/launch_values.h"

#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/content/items_data.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/global_variables.h"
#include "game/ui/daily_rewards.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu_manager.h"
#include "game/ui/rate.h"

namespace nest {

void resetLaunchValues() {
    GameData::ResetLaunchValues();
    GlobalVariables::ResetLaunchValues();
    ItemsData::ResetLaunchValues();
    RoomScene::ResetLaunchValues();
    Item::ResetLaunchValues();
    CleaningTool::ResetLaunchValues();
    Tutorial::ResetLaunchValues();
    MenuManager::ResetLaunchValues();
    EscapeButtonManager::ResetLaunchValues();
    Rate::ResetLaunchValues();
    DailyRewards::ResetLaunchValues();
    SoundManager::ResetLaunchValues();
    AdsManager::ResetLaunchValues();
}

}  // namespace nest
