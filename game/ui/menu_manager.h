#pragma once
// Opens and closes the pop-ups of a screen. It sits on the object "Canvas" of "Home" and "Map";
// the room's controller holds the room's own. Opening a pop-up activates its panel, starts its
// opening animation (see Menu), remembers its name in `activeMenu` and plays the pop-up sound;
// closing starts the closing animation (the panel deactivates itself at its end), forgets the
// name if it was the last one opened, and plays the sound again. Outside the room every opened
// pop-up puts "ClosePopUpMenuEsc*<name>" on the back-key stack and every close pops one entry;
// in the room the controller keeps the stack itself.
//
// Opening a pop-up that is open (or opening) already only makes it the active one again: no
// animation, no sound, no second back-key entry.
//
// `activeMenu` holds one name, not a stack: a second pop-up over a first replaces it, closing
// the second empties it although the first is still open.
//
// It also fills and opens the message pop-up "PopUps/PopUpMessage" below its object, and on the
// first arrival at "Home" in a run shows the rate prompt "PopUps/PopUpRate" every sixth launch
// until the player has answered it.
//
// Buttons reach the operations that take one text or nothing as named messages; those that
// take a pop-up take its path below the manager's object ("PopUps/PopUpHelp"), or the path of
// an active object anywhere:
//   {"target": "Canvas", "method": "ShowPopUpMenu", "string": "PopUps/PopUpHelp"}
// Data: {"type": "MenuManager", "disabledObjects": ["./PopUps/PopUpHelp", ...]}

#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/state/play_flags.h"

// Its shared flag activeMenu is MenuManagerFlags in game/state/play_flags.h.
class MenuManager : public tn::Component, public MenuManagerFlags {
public:
    // The once-per-run rate check of the home screen has run.
    static bool bStartInterstitalShown;

    // Deactivated when the manager starts (panels laid out visible in the scene).
    std::vector<tn::ObjectRef> disabledObjects;
    // On "Home": "PopUps/PopUpRate", found when the manager starts.
    tn::ObjectRef ratePopUp;

    static void describe(tn::ClassBuilder<MenuManager>& c);
    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();

    void onFirstFrame() override;

    void ShowPopUpMenu(tn::SceneObject* menu);
    void ClosePopUpMenu(tn::SceneObject* menu);
    // The back key's way to close a pop-up: closes the active object of that name, if any.
    void ClosePopUpMenuEsc(std::string menuName);
    // Waits one frame, then starts the menu's closing animation; nothing else.
    tn::Routine HidePopUp(tn::ObjectRef menu);

    // The message pop-up: title and text, then open it. An empty title hides the title band.
    void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
    // Only the title; nothing opens.
    void ShowPopUpMessageTitleText(std::string messageTitleText);
    // Only the text, then open it.
    void ShowPopUpMessageCustomMessageText(std::string messageText);
    // The same three on the same pop-up.
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialogTitleText(std::string dialogTitleText);
    void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);

    // Writes the message to the debug log.
    void ShowMessage(std::string message);
    // Loads the scene; a bad or empty name becomes a log line, never a failure.
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);

    // Activate an inactive object, or deactivate an active one; a missing object is ignored.
    void EnableObject(tn::SceneObject* object);
    void DisableObject(tn::SceneObject* object);
    void PlayButtonClicked();

    // The same operations for buttons, naming the pop-up or object by path.
    void ShowPopUpMenu(const std::string& menuPath);
    void ClosePopUpMenu(const std::string& menuPath);
    void HidePopUp(const std::string& menuPath);
    void EnableObject(const std::string& objectPath);
    void DisableObject(const std::string& objectPath);

private:
    // Below this object (inactive objects count), else an active object anywhere.
    tn::SceneObject* resolve(const std::string& path) const;
    void setText(const char* path, const std::string& text);
    void setMessageTitle(const std::string& title);
    void showMessagePopUp();
    void startRateCheck();
    bool inRoom() const;
};
