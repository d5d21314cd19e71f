#pragma once
// The room map: a button per room, "ButtonPlayRoom1" … "ButtonPlayRoom8", pressable up to the
// highest room open in this run (GameData::LastLevel). A room button records the room and loads
// "Room" 0.3 s later, the screen taking no more input meanwhile. The back button (and the back
// key) asks whether to leave; yes closes every room but the first for the rest of the run and
// returns home 0.8 s later.
// On the main camera's object of "Map", beside the scene's "Canvas" with its MenuManager.
// Data: as HomeScene's, with "PopUpAreYouSure" for the question instead of "PopUpHelp"; the
// room buttons send {"target": "Main Camera", "method": "btnPlayClick", "int": n}.

#include <cstdint>

#include "game/ui/screens/menu_screen.h"

class MapScene : public MenuScreen {
public:
    // The question before leaving the map.
    tn::ObjectRef PopUpAreYouSure;

    static void describe(tn::ClassBuilder<MapScene>& c);

    void onFirstFrame() override;

    void btnPlayClick(int32_t roomNo);
    void btnBackClick();
    void btnBackNo();
    void btnBackYes();
};
