#pragma once
// The pop-up machinery on test screens: "Boot" holds the back-key manager and the sound manager
// and is loaded once, as the game's first scene is; "Home", "Room" and "Shop" each have a help
// pop-up with a "More" button that opens a second pop-up over it, the message pop-up, the
// blocker and (on "Home") the rate pop-up, all made from the game's pop-up template. The main
// camera's BackKeyProbe writes every message the back key delivers to the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/scripted_input.h"
#include "engine/anim/animator.h"
#include "engine/core/class_info.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu_manager.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {

// Stands in for the screens' controllers on the main camera: logs "probe <message>" for each
// back-key message; the more-apps pair opens and closes "PopUpOther" the way the room does.
class BackKeyProbe : public Component {
public:
    static void describe(ClassBuilder<BackKeyProbe>& c) {
        c.message("ExitGame", &BackKeyProbe::ExitGame)
            .message("btnBackClick", &BackKeyProbe::btnBackClick)
            .message("btnPauseClick", &BackKeyProbe::btnPauseClick)
            .message("btnMoreAppsClick", &BackKeyProbe::btnMoreAppsClick)
            .message("btnCloseMoreAppsClick", &BackKeyProbe::btnCloseMoreAppsClick)
            .message("Show", &BackKeyProbe::Show);
    }
    void ExitGame() { note("ExitGame"); }
    void btnBackClick() { note("btnBackClick"); }
    void btnPauseClick() { note("btnPauseClick"); }
    void btnMoreAppsClick() {
        note("btnMoreAppsClick");
        manager().ShowPopUpMenu(std::string("PopUps/PopUpOther"));
        EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
    }
    void btnCloseMoreAppsClick() {
        note("btnCloseMoreAppsClick");
        manager().ClosePopUpMenu(std::string("PopUps/PopUpOther"));
    }
    void Show(std::string what) { note("Show " + what); }

private:
    void note(const std::string& what) { world().log().info("probe " + what); }
    MenuManager& manager() { return *world().find("Canvas")->get<MenuManager>(); }
};

inline HeadlessOptions popUpOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {testData("popups")};
    return o;
}

class PopUpTest : public ::testing::Test {
protected:
    explicit PopUpTest(HeadlessOptions options = popUpOptions())
        : backend(std::move(options)), input(backend) {
        resetGameStatics();
        world().types().add<BackKeyProbe>("BackKeyProbe");
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Boot", &error)) << error;
        backend.stepFrames(1);
    }
    ~PopUpTest() override { resetGameStatics(); }

    World& world() { return backend.world(); }
    // Loads the screen the way the game does and runs its first frame.
    void show(const std::string& scene) {
        ASSERT_TRUE(world().loadScene(scene));
        backend.stepFrames(1);
        ASSERT_EQ(world().sceneName(), scene);
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find(path);
        if (!o) o = world().find("Canvas")->findChild(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    SceneObject& popUp(const std::string& name) { return at("PopUps/" + name); }
    void tapButton(const std::string& popUpName, const std::string& button) {
        SceneObject* b = popUp(popUpName).findChild("AnimationHolder/Body/Buttons/" + button);
        ASSERT_NE(b, nullptr) << popUpName << "/" << button;
        input.tapAt(*b);
    }
    MenuManager& menus() { return *at("Canvas").get<MenuManager>(); }
    bool blocking() { return at("Canvas/BlockAll").get<CanvasGroup>()->blocksPointer; }
    std::string state(const std::string& popUpName) {
        return popUp(popUpName).get<Animator>()->currentStateName();
    }
    static std::vector<std::string> stack() {
        return EscapeButtonManager::EscapeButonFunctionStack.entries();
    }
    EscapeButtonManager& escape() { return *world().findComponent<EscapeButtonManager>(); }
    // Lines logged since the last call (or the start).
    std::vector<std::string> logged() { return log.take(); }
    void forget() { log.skip(); }
    void settle(float seconds) { backend.stepSeconds(seconds); }

    HeadlessBackend backend;
    ScriptedInput input;
    LogCapture log{world()};
};

}  // namespace tn::test
