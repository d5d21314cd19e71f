#include "game/ui/menu_manager.h"

std::string MenuManager::activeMenu;
