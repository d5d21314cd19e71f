#include "game/ui/ui_setup.h"

#include "engine/core/world.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu.h"
#include "game/ui/menu_manager.h"

void installGameUi(tn::World& world) {
    world.types().add<Menu>("Menu");
    world.types().add<MenuManager>("MenuManager");
    world.types().add<EscapeButtonManager>("EscapeButtonManager");
}
