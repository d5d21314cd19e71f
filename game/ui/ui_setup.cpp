#include "game/ui/ui_setup.h"

#include "engine/core/world.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu.h"
#include "game/ui/menu_manager.h"
#include "game/ui/widgets/button_controll.h"
#include "game/ui/widgets/dynamic_content_size.h"
#include "game/ui/widgets/scroll_rect_snap_controller.h"

void installGameUi(tn::World& world) {
    world.types().add<Menu>("Menu");
    world.types().add<MenuManager>("MenuManager");
    world.types().add<EscapeButtonManager>("EscapeButtonManager");
    world.types().add<ButtonControll>("ButtonControll");
    world.types().add<DynamicContentSize>("DynamicContentSize");
    world.types().add<ScrollRectSnapController>("ScrollRectSnapController");
}
