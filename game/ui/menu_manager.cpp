/*
 * Opens and closes pop-ups and keeps three things in step with them: the panel's Menu animation,
 * the shared name activeMenu and, outside the room, the back-key stack. Buttons arrive through the
 * overloads that take a path, which resolve it and call the overload taking an object. The message
 * functions fill in the texts and then use the same opening path, as does the rate prompt, tried
 * once per run from onFirstFrame. A back-key press comes in through ClosePopUpMenuEsc and ends in
 * the ordinary ClosePopUpMenu.
 */
#include "game/ui/menu_manager.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_prefs.h"
#include "game/state/global_variables.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu.h"

// Static, so coming back to "Home" with a new manager does not repeat the check.
bool MenuManager::bStartInterstitalShown;

void MenuManager::ResetLaunchValues() {
    bStartInterstitalShown = false;
}

namespace {

constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageBand = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder";
constexpr const char* kMessageTitle =
    "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageText =
    "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kRatePopUp = "PopUps/PopUpRate";
// A count of 5 shows nothing; 6 opens the prompt and puts the stored count back to 0.
constexpr int32_t kLaunchesBeforeRatePrompt = 6;

void playPopUpSound(float delay) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUp(delay);
}

}  // namespace

void MenuManager::describe(tn::ClassBuilder<MenuManager>& c) {
    using Path = void (MenuManager::*)(const std::string&);
    c.field("disabledObjects", &MenuManager::disabledObjects);
    // The casts pick the overload taking a path, since the same names also exist for object
    // pointers.
    c.message("ShowPopUpMenu", static_cast<Path>(&MenuManager::ShowPopUpMenu))
        .message("ClosePopUpMenu", static_cast<Path>(&MenuManager::ClosePopUpMenu))
        .message("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc)
        .message("HidePopUp", static_cast<Path>(&MenuManager::HidePopUp))
        .message("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .message("ShowPopUpMessageCustomMessageText",
                 &MenuManager::ShowPopUpMessageCustomMessageText)
        .message("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .message("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .message("ShowMessage", &MenuManager::ShowMessage)
        .message("LoadScene", &MenuManager::LoadScene)
        .message("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .message("EnableObject", static_cast<Path>(&MenuManager::EnableObject))
        .message("DisableObject", static_cast<Path>(&MenuManager::DisableObject))
        .message("PlayButtonClicked", &MenuManager::PlayButtonClicked);
}

// Asked both when opening and when closing, so that pushes and pops of back-key entries follow the
// same rule.
bool MenuManager::inRoom() const {
    return world().sceneName() == "Room";
}

// Gives null when both searches fail; the callers pass that on, and the object overloads log it or
// do nothing.
tn::SceneObject* MenuManager::resolve(const std::string& path) const {
    if (tn::SceneObject* below = object().findChild(path)) return below;
    return world().find(path);
}

void MenuManager::onFirstFrame() {
    activeMenu.clear();
    const bool home = world().sceneName() == "Home";
    if (home) ratePopUp = resolve(kRatePopUp);
    // Has to come before the rate check: if the prompt's own panel is in this list, it would
    // otherwise be switched off right after opening.
    for (const tn::ObjectRef& o : disabledObjects)
        if (o) o->setActive(false);
    if (home && !bStartInterstitalShown) startRateCheck();
}

void MenuManager::startRateCheck() {
    // Set before the early returns, so the check is made once per run whatever it finds.
    bStartInterstitalShown = true;
    RateFlags::alreadyRated = GamePrefs::Get(PrefKeys::alreadyRated);
    if (RateFlags::alreadyRated != 0) return;
    RateFlags::appStartedNumber = GamePrefs::Get(PrefKeys::appStartedNumber);
    world().log().info("appStartedNumber " + std::to_string(RateFlags::appStartedNumber));
    if (RateFlags::appStartedNumber < kLaunchesBeforeRatePrompt) return;
    // Saved before the prompt opens, so a player who leaves without answering still starts a new
    // count from 0.
    RateFlags::appStartedNumber = 0;
    GamePrefs::Set(PrefKeys::appStartedNumber, 0);
    GamePrefs::Save();
    ShowPopUpMenu(ratePopUp.get());
}

void MenuManager::ShowPopUpMenu(tn::SceneObject* menu) {
    if (!menu) {
        world().log().error(object().path() + ": MenuManager: no pop-up to open");
        return;
    }
    Menu* m = menu->get<Menu>();
    // A panel on its way out is not showing, so it passes this test and opens again with a new
    // back-key entry.
    if (m && menu->activeInScene() && m->showing()) {
        // Open already: a second opening would hold the blocker with no animation to end it,
        // and a second back-key entry would outlive the pop-up.
        activeMenu = menu->name();
        return;
    }
    // Activation comes first: OpenMenu on an inactive object returns before it takes the blocker
    // and marks the panel as opening.
    menu->setActive(true);
    if (m)
        m->OpenMenu();
    else
        world().log().error(menu->path() + ": the pop-up has no Menu to animate it");
    activeMenu = menu->name();
    playPopUpSound(0.05f);
    if (!inRoom()) EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name());
}

void MenuManager::ClosePopUpMenu(tn::SceneObject* menu) {
    if (!menu) {
        world().log().error(object().path() + ": MenuManager: no pop-up to close");
        return;
    }
    if (Menu* m = menu->get<Menu>())
        m->CloseMenu();
    else
        world().log().error(menu->path() + ": the pop-up has no Menu to animate it");
    if (activeMenu == menu->name()) activeMenu.clear();
    playPopUpSound(0.4f);
    // An empty stack (a pop-up opened before the scene's entries were set) is no reason to stop.
    if (!inRoom()) EscapeButtonManager::EscapeButonFunctionStack.pop();
}

// Popping the entry is left to ClosePopUpMenu. If no object is found under that name, nothing is
// closed or popped.
void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
    if (tn::SceneObject* menu = world().findByName(menuName)) ClosePopUpMenu(menu);
}

// Holds a reference and not a pointer, and looks again after the wait, because the object may be
// gone by the next frame. Neither activeMenu nor the back-key stack changes here.
tn::Routine MenuManager::HidePopUp(tn::ObjectRef menu) {
    co_await tn::nextFrame();
    if (tn::SceneObject* o = menu.get())
        if (Menu* m = o->get<Menu>()) m->CloseMenu();
}

// A missing text is logged and the caller carries on, so the pop-up can still open without it.
void MenuManager::setText(const char* path, const std::string& text) {
    tn::SceneObject* o = object().findChild(path);
    tn::Text* t = o ? o->get<tn::Text>() : nullptr;
    if (t)
        t->text = text;
    else
        world().log().error(object().path() + ": the message pop-up has no text at '" + path + "'");
}

// The band is the parent of the title text, so hiding it hides both; a later title that is not
// empty switches it on again.
void MenuManager::setMessageTitle(const std::string& title) {
    setText(kMessageTitle, title);
    // An empty title would leave a bare coloured band across the top of the box.
    if (tn::SceneObject* band = object().findChild(kMessageBand)) band->setActive(!title.empty());
}

void MenuManager::showMessagePopUp() {
    ShowPopUpMenu(object().findChild(kMessagePopUp));
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText,
                                   const std::string& messageText) {
    setMessageTitle(messageTitleText);
    setText(kMessageText, messageText);
    showMessagePopUp();
}

void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) {
    setMessageTitle(messageTitleText);
}

// Keeps whatever title was set last, so a button that wants its own title sends
// ShowPopUpMessageTitleText before this.
void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
    setText(kMessageText, messageText);
    showMessagePopUp();
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText,
                                  const std::string& dialogMessageText) {
    ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
    ShowPopUpMessageTitleText(std::move(dialogTitleText));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
    ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) {
    world().log().info(std::move(message));
}

void MenuManager::LoadScene(std::string levelName) {
    if (levelName.empty()) {
        world().log().info("Can't load scene: Level name to set");
        return;
    }
    std::string error;
    // A refused load only reaches the log; the caller is not told.
    if (!world().loadScene(levelName, &error)) world().log().info("Can't load scene: " + error);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    // Every load is carried out at the start of the next frame; nothing watches its progress.
    LoadScene(std::move(levelName));
}

void MenuManager::EnableObject(tn::SceneObject* o) {
    if (o && !o->activeFlag()) o->setActive(true);
}

void MenuManager::DisableObject(tn::SceneObject* o) {
    if (o && o->activeFlag()) o->setActive(false);
}

void MenuManager::PlayButtonClicked() {
    if (!GlobalVariables::firstTimeMainScene) GlobalVariables::firstTimeMainScene = true;
}

void MenuManager::ShowPopUpMenu(const std::string& menuPath) {
    ShowPopUpMenu(resolve(menuPath));
}

void MenuManager::ClosePopUpMenu(const std::string& menuPath) {
    ClosePopUpMenu(resolve(menuPath));
}

// The path is resolved now, before the routine's wait of one frame.
void MenuManager::HidePopUp(const std::string& menuPath) {
    startRoutine(HidePopUp(tn::ObjectRef(resolve(menuPath))), "HidePopUp");
}

void MenuManager::EnableObject(const std::string& objectPath) {
    EnableObject(resolve(objectPath));
}

void MenuManager::DisableObject(const std::string& objectPath) {
    DisableObject(resolve(objectPath));
}
