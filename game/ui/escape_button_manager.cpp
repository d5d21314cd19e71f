/*
 * Turns a press of the device's back key into one named message, taken from the top of a shared
 * static stack of text entries. Other code pushes entries through AddEscapeButonFunction, a scene
 * load resets the stack to that scene's default, and onUpdate hands the top entry to deliver,
 * which decides who receives it and whether it leaves the stack. The flag bDisableEsc is set
 * before delivery and cleared by the DisableEsc routine or the next scene load.
 */
#include "game/ui/escape_button_manager.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/input/input_system.h"

nest::BackKeyStack EscapeButtonManager::EscapeButonFunctionStack;

void EscapeButtonManager::ResetLaunchValues() {
    EscapeButonFunctionStack.clear();
}

namespace {

// Must match the message name MenuManager registers, since deliver sends this text on unchanged.
constexpr std::string_view kClosePopUp = "ClosePopUpMenuEsc";
constexpr std::string_view kPause = "btnPauseClick";
constexpr float kLockSeconds = 2.f;

// The entry a scene puts at the bottom of the stack when it has loaded; empty for none.
std::string_view defaultEntry(std::string_view sceneName) {
    if (sceneName == "Home") return "ExitGame";
    if (sceneName == "Map") return "btnBackClick";
    if (sceneName == "Room") return kPause;
    return {};
}

}  // namespace

void EscapeButtonManager::describe(tn::ClassBuilder<EscapeButtonManager>& c) {
    c.routine("DisableEsc", &EscapeButtonManager::DisableEsc);
}

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName,
                                                 const std::string& functionParam) {
    EscapeButonFunctionStack.push(functionParam.empty() ? functionName
                                                        : functionName + "*" + functionParam);
}

void EscapeButtonManager::onFirstFrame() {
    object().keepAcrossScenes();
}

void EscapeButtonManager::onSceneLoaded(const std::string& sceneName) {
    EscapeButonFunctionStack.clear();
    bDisableEsc = false;
    const std::string_view entry = defaultEntry(sceneName);
    if (!entry.empty()) AddEscapeButonFunction(std::string(entry), "");
}

void EscapeButtonManager::onUpdate() {
    if (bDisableEsc) return;
    const tn::InputSystem* input = world().system<tn::InputSystem>();
    if (!input || !input->backPressedThisFrame()) return;
    nest::BackKeyStack& stack = EscapeButonFunctionStack;
    if (!stack.empty()) {
        world().log().info(std::to_string(stack.size()) + "    " + stack.top());
        // An empty stack leaves the key unlocked; the wait below then only clears a flag that is
        // already false.
        bDisableEsc = true;
        deliver(stack.top());
    }
    // A new press restarts the lock's clock: an older, shorter wait must not open it early.
    stopRoutine("DisableEsc");
    startRoutine(DisableEsc(), "DisableEsc");
}

void EscapeButtonManager::deliver(const std::string& entry) {
    tn::World& w = world();
    nest::BackKeyStack& stack = EscapeButonFunctionStack;
    // For "ClosePopUpMenuEsc*PopUpHelp" the star is at 17, so the method is the 17 characters
    // before it and the argument is "PopUpHelp"; a second star would end the argument.
    const size_t star = entry.find('*');
    if (star != std::string::npos) {
        const std::string method = entry.substr(0, star);
        const size_t end = entry.find('*', star + 1);
        const std::string argument =
            entry.substr(star + 1, end == std::string::npos ? std::string::npos : end - star - 1);
        w.log().info(method);
        if (method == kClosePopUp) {
            // The entry stays: the menu manager pops it while it closes the pop-up.
            if (tn::SceneObject* canvas = w.find("Canvas"))
                w.sendMessage(*canvas, method, argument);
            return;
        }
        const std::string sent = entry;  // the receiver may change the stack
        if (tn::SceneObject* camera = w.mainCameraObject())
            w.sendMessage(*camera, method, argument);
        // Removed by its text and not with pop(), because the receiver may have pushed another
        // entry on top meanwhile.
        stack.remove(sent);
        return;
    }
    const std::string method = entry;
    if (stack.size() == 1 && method == kPause) {
        if (tn::SceneObject* camera = w.mainCameraObject()) w.sendMessage(*camera, method);
        return;
    }
    // Popped before sending, so an entry the receiver pushes stays on top; the name was copied
    // first because entry may refer to the element being popped.
    stack.pop();
    if (tn::SceneObject* camera = w.mainCameraObject()) w.sendMessage(*camera, method);
}

tn::Routine EscapeButtonManager::DisableEsc() {
    co_await tn::seconds(kLockSeconds);
    bDisableEsc = false;
}
