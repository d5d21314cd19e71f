/*
 * Calls each part's own reset in turn and holds no values itself. A class that gains a static must
 * therefore set it in its own reset, and a new class with statics needs a call here.
 */
#include "game/launch_values.h"

#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/content/items_data.h"
#include "game/state/game_data.h"
#include "game/state/global_variables.h"
#include "game/state/play_flags.h"
#include "game/ui/daily_rewards.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu_manager.h"

namespace nest {

void resetLaunchValues() {
    GameData::ResetLaunchValues();
    GlobalVariables::ResetLaunchValues();
    ItemsData::ResetLaunchValues();
    resetPlayFlags();
    MenuManager::ResetLaunchValues();
    EscapeButtonManager::ResetLaunchValues();
    DailyRewards::ResetLaunchValues();
    SoundManager::ResetLaunchValues();
    AdsManager::ResetLaunchValues();
}

}  // namespace nest
