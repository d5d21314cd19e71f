#pragma once
// Opens and closes the pop-ups of a screen.
// For now it carries the menus' shared play flag; it grows with the menu work.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class MenuManager : public tn::Component {
public:
    // Name of the pop-up opened last; empty when none is open.
    static std::string activeMenu;

    static void describe(tn::ClassBuilder<MenuManager>& /*c*/) {}
};
