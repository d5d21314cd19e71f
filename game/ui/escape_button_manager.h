#pragma once
// The device's back key, handled in one place for the whole run. A stack of entries says what
// the key means at each moment (see BackKeyStack for the entry format):
// - every scene load empties it and puts the scene's own action at the bottom: "ExitGame" on
//   "Home", "btnBackClick" on "Map", "btnPauseClick" on "Room", nothing elsewhere;
// - the menu manager puts "ClosePopUpMenuEsc*<pop-up name>" on top of it for every pop-up it
//   opens outside the room and pops one entry for every pop-up it closes there;
// - the room puts its own entries on top ("btnCloseMoreAppsClick").
// A press takes the top entry and delivers it as a named message: "ClosePopUpMenuEsc" with the
// pop-up's name to the object "Canvas" (the entry stays; closing the pop-up removes it), any
// other entry to the main camera's object (the entry goes, except a lone "btnPauseClick", which
// stays so the room can always pause). After a press the key is ignored for two seconds, or
// until the next scene load.
//
// Put one manager in a scene that is loaded once per run, before the first screen: it keeps
// itself across scene loads when it starts.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "game/ui/back_key_stack.h"

class EscapeButtonManager : public tn::Component {
public:
    // Pending back-key actions, shared by all code.
    static nest::BackKeyStack EscapeButonFunctionStack;

    // True while the key is locked after a handled press.
    bool bDisableEsc = false;

    static void describe(tn::ClassBuilder<EscapeButtonManager>& c);
    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();

    // Pushes `functionName` alone when `functionParam` is empty, else the two joined by '*'.
    static void AddEscapeButonFunction(const std::string& functionName,
                                       const std::string& functionParam);

    void onFirstFrame() override;
    void onSceneLoaded(const std::string& sceneName) override;
    void onUpdate() override;

    // Waits two seconds, then unlocks the key.
    tn::Routine DisableEsc();

private:
    void deliver(const std::string& entry);
};
