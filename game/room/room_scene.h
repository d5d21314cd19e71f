#pragma once
// The room scene controller: runs one level in the scene "Room". When the scene starts it adapts
// the scene to the chosen room (its background, the other rooms' parts removed, the three
// cleaning tools in the tool bar, one item per record of the room's table on a random start
// anchor, the hint images), counts the records as the level's tasks and gives play free two
// seconds later. It counts finished tasks and ends the level: the level-completed pop-up (the
// final pop-up in room 8) one second after the last task, or the video-for-time offer or the
// level-failed pop-up when the timer reports that time has run out.
//
// It sits on the main camera's object beside the level timer (GameTimer) and the tutorial.
// Its flows are split by subject:
//   room_scene.cpp     creation, scene start, tools, items, tasks, win and time out
//   room_hints.cpp     the hint button, the hint display and the rewarded videos
//   room_controls.cpp  pause and resume, the more-options menu, more apps, sound, leaving
//
// Data: every designer field below names an object path in the scene ("Canvas/PopUps/PopUpPause",
// "Canvas/HUD/TaskCounter"); `SoundOn`, `SoundOff`, `imgHintsLeftOff` and the entries of
// `hintsLeft` are pictures ("Pictures/Room/HintBadge3").

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/render/picture.h"
#include "game/content/room_tools.h"
#include "game/content/tool_type.h"
#include "game/state/play_flags.h"

namespace tn {
class Animator;
class Button;
class CanvasGroup;
class Image;
class SpriteRenderer;
class Text;
}  // namespace tn
class MenuManager;
class ParticlesController;
class ItemData;

// Its shared flags (bPause, bTaskAnim, bMoreOptionsMenu, selectedRoom, ToolActionsLeft) are
// RoomSceneFlags in game/state/play_flags.h.
class RoomScene : public tn::Component, public RoomSceneFlags {
public:
    // --- set by designers ---
    tn::ObjectRef PopUpCrossPromotion;  // more apps
    tn::ObjectRef PopUpPause;
    tn::ObjectRef PopUpLevelCompleted;  // after rooms 1 to 7
    tn::ObjectRef PopUpLevelFailed;
    tn::ObjectRef PopUpWatchVideoForTime;  // the offer of a video for more time
    tn::ObjectRef PopUpVideoNotAvailable;  // the message pop-up
    tn::ObjectRef PopUpWIN;                // after room 8
    tn::ObjectRef PopUpSettings;           // the sound switches and the player's options
    tn::ComponentRef<MenuManager> menuManager;
    tn::PictureRef SoundOn;
    tn::PictureRef SoundOff;
    tn::ComponentRef<tn::Image> BtnSoundIcon;
    tn::ComponentRef<tn::Image> BtnMenuBG;  // mirrored while the more-options menu is open
    tn::ComponentRef<tn::Animator> animMoreOptionsMenu;
    tn::ComponentRef<tn::CanvasGroup> BlockAll;  // the room's full-screen input blocker
    tn::ComponentRef<tn::CanvasGroup> HintBg;    // the hint layer
    tn::ComponentRef<tn::Image> LevelBg;         // the room's background picture
    tn::ComponentRef<tn::Animator> animTasks;    // the task counter; task particles fly to it
    tn::ComponentRef<tn::Text> txtAllTasks;
    tn::ComponentRef<tn::Text> txtCompletedTasks;
    tn::ComponentRef<tn::Text> txtHintsLeft;
    tn::ComponentRef<tn::Image> imgHintsLeft;  // the badge with the number of free hints
    tn::PictureRef imgHintsLeftOff;            // the hint button once no video may be watched
    // Entry n: the badge for n free hints (1 to 3); entry 0: the hint button once the free
    // hints are used up.
    std::vector<tn::PictureRef> hintsLeft;
    tn::ComponentRef<tn::Button> btnHintsLeft;
    tn::ComponentRef<ParticlesController> psController;

    static void describe(tn::ClassBuilder<RoomScene>& c);

    void onCreated() override;
    void onFirstFrame() override;
    // Fits the room again when the screen changed shape (a window resized, a phone turned).
    void onLateUpdate() override;
    // Sizes the room and the hint layer for the screen's shape: wider screens than 16:9 show the
    // room a little larger, narrower ones a little smaller. Done once the scene is created, and
    // again after every frame in which the screen's shape changed.
    void fitRoomToScreen();

    // --- the level (room_scene.cpp) ---
    void CreateTools();
    void CreateItems();
    // Hides the hint layer at once.
    void FadeOutHint2();
    // From an item, once per finished task, with its world position.
    void TaskCompleted(tn::Vec3 itemPos);
    // From the level timer.
    void OutOfTime();
    tn::Routine WaitStart();
    tn::Routine End();

    // --- hints and rewarded videos (room_hints.cpp) ---
    void ShowHint();
    void btnWatchVideoTime();
    void btnTimeNoThanksClick();
    void btnClosePopUpVideoNotAvailable();
    void FinishWatchingVideo();
    void FinishWatchingVideoError();
    tn::Routine FadeInHint();
    tn::Routine FadeOutHint();
    tn::Routine TimeNoThanks();
    tn::Routine ErrorWatchVideoUnblock();
    tn::Routine CloseHintError();
    tn::Routine DelayErrorMessage();

    // --- pause, menus, sound and leaving (room_controls.cpp) ---
    void btnPauseClick();
    void btnResumeGameClick();
    void btnMenuClick();
    void btnMoreAppsClick();
    void btnCloseMoreAppsClick();
    void btnHomeClick();
    void btnReplayClick();
    void btnNextLevelClick();
    void btnSoundClick();
    void ClickSound();
    // The settings pop-up, from the more-options menu: play halts while it is open, and the
    // back key closes it ("btnCloseSettingsClick" on the back-key stack).
    void btnSettingsClick();
    void btnCloseSettingsClick();
    // The sound button shows the sound switch as it is now (the settings pop-up's sound switch
    // sends it after a change).
    void ShowSoundButton() { showSoundIcon(); }
    // After `time` seconds the blocker blocks (blockRays) or lets touches through.
    tn::Routine SetBlockAll(float time, bool blockRays);
    // Play resumes 0.7 seconds from now.
    tn::Routine DelayPause();
    // Folds the more-options menu after 5 seconds of unpaused time.
    tn::Routine AutoHideMoreOptionsMenu();

    // For tests and tools.
    int32_t hintVideosWatched() const { return videoBonusHints; }
    int32_t timeOffersMade() const { return videoBonusTime; }
    bool hintShowing() const { return bHintActivated; }
    const std::string& videoRequest() const { return menuWatchVideoName; }
    size_t hintImageCount() const { return HintSprites.size(); }

private:
    // The room's own objects in the folders of its anchors ("ImageBG/RoomN",
    // "HelpImageBG/RoomN"), looked up once while the items are made.
    struct AnchorFolders {
        tn::SceneObject* items = nullptr;
        tn::SceneObject* hints = nullptr;
    };
    // The anchor at "<folderPath>/<name>" as a search of the whole scene finds it: the first
    // active child of that name of the room's object there (`folder`), as no other object's path
    // ends so; the whole scene searched when that object lacks one.
    tn::SceneObject* anchorIn(tn::SceneObject* folder, const std::string& folderPath,
                              std::string_view name) const;
    // One record of the table made into a live item; false when its template is missing.
    bool createItem(const std::string& key, const ItemData& record, const AnchorFolders& folders);
    void createHintImage(tn::SceneObject& item, const ItemData& record,
                         const AnchorFolders& folders);
    // Shows the room's own background and removes the other rooms' parts.
    void prepareBackground();
    void setHintAlpha(float alpha);
    void blockInput(bool on);
    void playClick();
    void showSoundIcon();
    void leaveTo(const char* scene, bool stopTimer);
    // The level-completed pop-up says the next room is open only when this win opened one.
    void showNextRoomNote(bool roomOpened);
    std::string roomPath(const char* folder) const;  // "ImageBG/Room3"

    int fittedWidth = 0;  // the screen the room was last fitted to
    int fittedHeight = 0;
    int32_t videoBonusHints = 0;
    int32_t videoBonusTime = 0;
    std::vector<tn::ComponentRef<tn::SpriteRenderer>> HintSprites;
    nest::RoomTools tools = nest::kNoTools;
    bool bHintActivated = false;
    bool bVideoBonusHintActivated = false;
    std::string menuWatchVideoName;
};
