/*
 * Ties the names used as "type" in scene data to the C++ components of the menus, pop-ups, screens
 * and widgets by filling the world's type registry.
 */
#include "game/ui/ui_setup.h"

#include "engine/core/world.h"
#include "game/ui/daily_rewards.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu.h"
#include "game/ui/menu_manager.h"
#include "game/ui/rate.h"
#include "game/ui/screens/home_scene.h"
#include "game/ui/screens/intro_loading.h"
#include "game/ui/screens/map_scene.h"
#include "game/ui/screens/splash_scene.h"
#include "game/ui/widgets/button_controll.h"
#include "game/ui/widgets/dynamic_content_size.h"
#include "game/ui/widgets/locked_look.h"
#include "game/ui/widgets/option_switch.h"
#include "game/ui/widgets/scroll_rect_snap_controller.h"

namespace nest {

// Scene data refers to these strings, so changing one means changing the data too, while the C++
// class name is free. MenuScreen has no entry: HomeScene and MapScene take in its fields through
// describeScreen.
void installGameUi(tn::World& world) {
    tn::TypeRegistry& types = world.types();
    types.add<Menu>("Menu");
    types.add<MenuManager>("MenuManager");
    types.add<EscapeButtonManager>("EscapeButtonManager");
    types.add<ButtonControll>("ButtonControll");
    types.add<DynamicContentSize>("DynamicContentSize");
    types.add<ScrollRectSnapController>("ScrollRectSnapController");
    types.add<LockedLook>("LockedLook");
    types.add<OptionSwitch>("OptionSwitch");
    types.add<Rate>("Rate");
    types.add<DailyRewards>("DailyRewards");
    types.add<IntroLoading>("IntroLoading");
    types.add<SplashScene>("SplashScene");
    types.add<HomeScene>("HomeScene");
    types.add<MapScene>("MapScene");
}

}  // namespace nest
