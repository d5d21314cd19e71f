#pragma once
// The tutorial: teaches the four gestures with an animated pointer, one lesson after the other
// (drag a cleaning tool onto dirt, tap an item that changes its picture, drag an item to its
// place, press the hint button). Each lesson is shown by the pointer, then the game waits for
// the player to do it while every other item and tool ignores input; a tool or drag lesson not
// followed within 5 seconds is shown again. The clock stands still meanwhile and the hint it
// ends with is free; that hint's end marks the tutorial completed.
//
// It sits on the room controller's object and starts disabled: the room enables it when the
// tutorial is due (GameData::TestTutorial set, the player asked for it with bOnRequest, or the
// tutorial not yet completed), and else removes it with DestroyTut.
//
// The lessons use markers placed by designers; only their world positions count, and these
// children: "Tool01Mask" below F1Start holds the lesson's tool, the first child of F2Start is the
// item of the tap lesson, the single child of F3Start the item of the drag lesson. F4Start may be
// an element of the screen overlay (the hint button): the pointer goes to the world point
// under it.
//
// Data: {"type": "Tutorial", "enabled": false, "animPointer": "TutorialOverlay/Pointer",
//        "btnHints": "Canvas/HUD/ButtonHint", "F1Start": "...", "F1End": "...", ...}
// The pointer's Animator has the triggers "tStart", "tDrag", "tRelease" and "tFadeOut"; the
// pointer's parent is the whole overlay, removed by DestroyTut.

#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "game/state/play_flags.h"

namespace tn {
class Animator;
class Button;
}  // namespace tn
class CleaningTool;

// Its shared flags (bTutorial, TutorialPhase, Instance) are TutorialFlags in
// game/state/play_flags.h; F2Start and F3Start, which items read through Instance, come from
// TutorialLessonMarkers there.
class Tutorial : public tn::Component, public TutorialFlags, public TutorialLessonMarkers {
public:
    tn::ComponentRef<tn::Animator> animPointer;
    tn::ComponentRef<tn::Button> btnHints;
    tn::ObjectRef F1Start;
    tn::ObjectRef F1End;
    tn::ObjectRef F3End;
    tn::ObjectRef F4Start;

    ~Tutorial() override;

    static void describe(tn::ClassBuilder<Tutorial>& c);

    void onFirstFrame() override;

    // Removes the pointer's overlay, stops every lesson and disables the tutorial.
    void DestroyTut();
    // The lesson of the phase found when it starts; each lesson ends by starting a new copy.
    tn::Routine TutorialProgress();

private:
    tn::Routine ToolLesson();
    tn::Routine TapLesson();
    tn::Routine DragLesson();
    tn::Routine HintLesson();
    // The pointer from `from` to `to` over 1.1 seconds, frame by frame; `carried` (if any)
    // follows it.
    tn::Routine Glide(tn::Vec3 from, tn::Vec3 to, tn::ObjectRef carried);
    // The player's turn at a lesson, entered with the phase at `turn`. When the phase reaches
    // `done`, the next lesson starts 1.5 s later. When 5 s have passed since the turn began or
    // since `busy` (the player holds the lesson's tool or item) was last true, and the phase is
    // still `turn`, the phase goes to `again` and the lesson is shown again.
    // `busy` is a member function, not a lambda (routine.h: GCC 12 destroys twice a lambda
    // turned into a std::function inside a co_await).
    tn::Routine PlayersTurn(int32_t turn, int32_t done, int32_t again,
                            bool (Tutorial::*busy)() const);
    bool holdsLessonTool() const;  // the player drags ct1
    bool holdsLessonItem() const;  // the player drags dragItem
    void pointerTo(const tn::ObjectRef& marker);
    void mirrorPointer(bool mirrored);
    void trigger(const char* name);
    void resetTrigger(const char* name);
    void nextLesson();
    tn::SceneObject* pointer() const;

    tn::ComponentRef<CleaningTool> ct1;
    tn::ObjectRef dragItem;  // the drag lesson's item: the single child of F3Start
};
