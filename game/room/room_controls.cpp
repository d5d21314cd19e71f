// The room's buttons outside the play field: pause and resume, the fold-out more-options menu,
// the more-apps pop-up, the sound switch, and the level-end buttons that leave the level.

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu_manager.h"

namespace {

// Used by DelayPause, which the close handlers of the pop-ups start.
constexpr float kResumeDelay = 0.7f;  // seconds from a close to play going on
// Five seconds at half a second per tick make ten ticks; ticks that fall in a pause are not
// counted.
constexpr float kMenuFoldsAfter = 5.f;
constexpr float kMenuFoldTick = 0.5f;
constexpr const char* kCloseSettings = "btnCloseSettingsClick";

// Refuses during the tutorial, during a task animation and once the last task is done. It compares
// the two counters for equality, so 4 of 5 allows a pause while 5 of 5 does not.
bool pauseAllowed() {
    return !Tutorial::bTutorial && !RoomScene::bTaskAnim &&
           GameData::CompletedTasks != GameData::TotalTasks;
}

void mirrorX(tn::Image* image, float x) {
    if (image) image->object().setLocalScale({x, 1.f, 1.f});
}

}  // namespace

void RoomScene::playClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

void RoomScene::ClickSound() {
    playClick();
}

// Switches pointer blocking alone and leaves the blocker's alpha as it is; SetBlockAll sets both.
// Without a blocker in BlockAll the call does nothing.
void RoomScene::blockInput(bool on) {
    if (tn::CanvasGroup* blocker = BlockAll.get()) blocker->blocksPointer = on;
}

void RoomScene::showSoundIcon() {
    if (tn::Image* icon = BtnSoundIcon.get())
        icon->setPicture(SoundManager::soundOn != 0 ? SoundOn : SoundOff);
}

// ------------------------------------------------------------------ pause

void RoomScene::btnPauseClick() {
    // bPause stays true for 0.7 s after a close, until DelayPause clears it. A press in that gap
    // is refused, as the pending DelayPause would otherwise end the new pause while its pop-up is
    // open.
    if (bPause || !pauseAllowed()) return;
    bPause = true;
    // btnMenuClick toggles, so it may be called here just when the menu is open; otherwise it
    // would unfold it.
    if (bMoreOptionsMenu) btnMenuClick();
    // Blocks at once and lets SetBlockAll lift the block after AnimationInactiveTime, so a tap
    // cannot land in the meantime.
    blockInput(true);
    startRoutine(SetBlockAll(GameData::AnimationInactiveTime, false), "SetBlockAll");
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpPause.get());
}

void RoomScene::btnResumeGameClick() {
    playClick();
    // Play goes on 0.7 s later; bPause remains true until then.
    startRoutine("DelayPause");
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpPause.get());
    blockInput(true);
    startRoutine(SetBlockAll(GameData::AnimationInactiveTime, false), "SetBlockAll");
}

tn::Routine RoomScene::DelayPause() {
    co_await tn::seconds(kResumeDelay);
    bPause = false;
}

// Waits first and applies blockRays afterwards. A caller that wants input blocked during the wait
// must call blockInput(true) itself beforehand.
tn::Routine RoomScene::SetBlockAll(float time, bool blockRays) {
    // Looks the blocker up by name if the field is empty and keeps it for later calls.
    if (!BlockAll)
        if (tn::SceneObject* o = world().find("ForegroundBlockAll"))
            BlockAll = o->get<tn::CanvasGroup>();
    co_await tn::seconds(time);
    if (tn::CanvasGroup* blocker = BlockAll.get()) {
        blocker->blocksPointer = blockRays;
        blocker->alpha = blockRays ? 1.f : 0.f;
    }
}

// ------------------------------------------------------------------ the more-options menu

void RoomScene::btnMenuClick() {
    playClick();
    bMoreOptionsMenu = !bMoreOptionsMenu;
    // Flips the background's facing: an x scale of 1 becomes -1 on opening and 1 again on closing.
    if (tn::Image* bg = BtnMenuBG.get()) mirrorX(bg, -bg->object().localScale().x);
    tn::Animator* menu = animMoreOptionsMenu.get();
    if (bMoreOptionsMenu) {
        if (menu) {
            // The opposite trigger is cleared first, so that a request to hide still pending does
            // not compete with this one.
            menu->resetTrigger("tHide");
            menu->setTrigger("tShow");
        }
        // Restarts the countdown, so the menu gets its full time from this opening and not the
        // rest of an earlier one.
        stopRoutine("AutoHideMoreOptionsMenu");
        startRoutine("AutoHideMoreOptionsMenu");
    } else {
        if (menu) {
            menu->resetTrigger("tShow");
            menu->setTrigger("tHide");
        }
        // Closed by hand, the menu needs no countdown; left running, it could fold a menu opened
        // again soon after.
        stopRoutine("AutoHideMoreOptionsMenu");
    }
}

tn::Routine RoomScene::AutoHideMoreOptionsMenu() {
    float waited = 0.f;
    do {
        // Counts before it waits: the tenth unpaused pass brings waited to 5.0, waits its half
        // second and ends the loop, so five seconds pass in all. During a pause the loop keeps
        // ticking but waited stands still.
        if (!bPause) waited += kMenuFoldTick;
        co_await tn::seconds(kMenuFoldTick);
    } while (waited < kMenuFoldsAfter);
    world().log().info("HIDE MORE OPTIONS");
    if (tn::Animator* menu = animMoreOptionsMenu.get()) {
        menu->resetTrigger("tShow");
        menu->setTrigger("tHide");
    }
    // Sets the closed state directly. Going through btnMenuClick would play the click and stop
    // this very routine.
    bMoreOptionsMenu = false;
    // Writes the closed facing outright instead of negating the scale.
    mirrorX(BtnMenuBG.get(), 1.f);
}

// ------------------------------------------------------------------ more apps

void RoomScene::btnMoreAppsClick() {
    if (!pauseAllowed()) return;
    bPause = true;
    playClick();
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpCrossPromotion.get());
    // Registers the close handler by its message name for the back key; describe must list the
    // same name.
    EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
}

void RoomScene::btnCloseMoreAppsClick() {
    nest::BackKeyStack& stack = EscapeButtonManager::EscapeButonFunctionStack;
    // The stack may be empty here, so its top is read after the check.
    if (!stack.empty()) world().log().info(stack.top());
    // Closed by its own button, the pop-up's back-key entry would stay behind and a later back
    // press would close it again, its delayed un-pause landing under whatever is open then.
    stack.remove("btnCloseMoreAppsClick");
    startRoutine("DelayPause");
    playClick();
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpCrossPromotion.get());
}

// ------------------------------------------------------------------ settings

void RoomScene::btnSettingsClick() {
    // Settings opens over no other menu: a non-empty activeMenu names one that is already open.
    if (!pauseAllowed() || !MenuManager::activeMenu.empty()) return;
    bPause = true;
    playClick();
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpSettings.get());
    EscapeButtonManager::AddEscapeButonFunction(kCloseSettings, "");
}

void RoomScene::btnCloseSettingsClick() {
    const tn::SceneObject* settings = PopUpSettings.get();
    // Returning here also keeps DelayPause from starting, which would end the pause of another
    // pop-up.
    if (!settings || MenuManager::activeMenu != settings->name()) return;  // not open
    // The back key took its entry off the stack; the pop-up's own button leaves it there.
    EscapeButtonManager::EscapeButonFunctionStack.remove(kCloseSettings);
    startRoutine("DelayPause");
    playClick();
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpSettings.get());
}

// ------------------------------------------------------------------ sound

void RoomScene::btnSoundClick() {
    SoundManager* sound = SoundManager::Instance();
    // Zero in soundOn means off, so the press turns 0 into on and another value into off. The new
    // state is applied before the click below is played.
    const bool turnOn = SoundManager::soundOn == 0;
    if (sound) sound->SetSound(turnOn);
    if (tn::Image* icon = BtnSoundIcon.get()) icon->setPicture(turnOn ? SoundOn : SoundOff);
    playClick();  // heard only when the sound has just come on
}

// ------------------------------------------------------------------ leaving the level

void RoomScene::leaveTo(const char* scene, bool stopTimer) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    if (stopTimer) world().sendMessage(object(), "StopTimer");
    playClick();
    blockInput(true);
    std::string error;
    if (!world().loadScene(scene, &error))
        world().log().error(object().path() + ": RoomScene: " + error);
}

void RoomScene::btnHomeClick() {
    leaveTo("Map", true);
}

void RoomScene::btnReplayClick() {
    // selectedRoom stays unchanged, so the reloaded scene builds the same room.
    leaveTo("Room", true);
}

void RoomScene::btnNextLevelClick() {
    // The win sequence has stopped the timer already.
    ++GameData::CurrentLevel;
    // onFirstFrame copies selectedRoom back into CurrentLevel and builds its content paths from
    // it, so both must move on before the load: from level 4, both become 5.
    selectedRoom = GameData::CurrentLevel;
    leaveTo("Room", false);
}
