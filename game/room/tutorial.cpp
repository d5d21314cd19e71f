/*
 * Runs the lessons as a chain of routines steered by the shared TutorialPhase. TutorialProgress
 * picks a lesson from the phase; the lesson plays its demonstration with the pointer, sets the
 * phase to the player's turn and waits until code outside this class moves it on. The tool, tap
 * and drag lessons then start a fresh TutorialProgress, while the hint lesson starts none. Because
 * the phase is the only link between lessons, the order of setting it and calling nextLesson
 * matters.
 */
#include "game/room/tutorial.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/content/room_tools.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item.h"
#include "game/room/world_point.h"
#include "game/state/game_data.h"
#include "game/state/tutorial_phase.h"

namespace {

constexpr float kGlide = 1.1f;       // seconds of a pointer glide (it rests for the last 0.1)
constexpr float kRepeatAfter = 5.f;  // a lesson not followed for this long is shown again
constexpr float kNextLesson = 1.5f;  // pause between a lesson done and the next one
constexpr float kSlideBack = 1.1f;  // the drag demonstration's item slides home (at twice the pace)

// Depth first: a child's whole subtree is searched before its next sibling, and the root's own
// name is not tested. Null when nothing matches.
tn::SceneObject* findBelow(const tn::SceneObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        tn::SceneObject* child = root.child(i);
        if (child->name() == name) return child;
        if (tn::SceneObject* deeper = findBelow(*child, name)) return deeper;
    }
    return nullptr;
}

tn::SceneObject* firstChild(const tn::ObjectRef& marker) {
    tn::SceneObject* m = marker.get();
    return m && m->childCount() > 0 ? m->child(0) : nullptr;
}

}  // namespace

Tutorial::~Tutorial() {
    // Another tutorial may have taken Instance already; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void Tutorial::describe(tn::ClassBuilder<Tutorial>& c) {
    c.field("animPointer", &Tutorial::animPointer)
        .field("btnHints", &Tutorial::btnHints)
        .field("F1Start", &Tutorial::F1Start)
        .field("F1End", &Tutorial::F1End)
        .field("F2Start", &Tutorial::F2Start)
        .field("F3Start", &Tutorial::F3Start)
        .field("F3End", &Tutorial::F3End)
        .field("F4Start", &Tutorial::F4Start);
    c.message("DestroyTut", &Tutorial::DestroyTut);
    c.routine("TutorialProgress", &Tutorial::TutorialProgress);
}

// ------------------------------------------------------------------ start and end

void Tutorial::onFirstFrame() {
    Instance = this;
    if (tn::SceneObject* p = pointer()) p->setActive(true);
    if (GameData::TutorialShown == 0 || GameData::TestTutorial) {
        if (GameData::TestTutorial) GameData::TutorialShown = 0;
        TutorialPhase = nest::phase::kToolLessonDue;
        nextLesson();
    }
    // Stays off until HintLesson turns it on again.
    if (tn::Button* hint = btnHints.get()) hint->interactable = false;
}

void Tutorial::DestroyTut() {
    // The pointer goes with its parent, the overlay. The helpers below test for a missing pointer,
    // so a late call does nothing.
    if (tn::SceneObject* p = pointer())
        if (tn::SceneObject* overlay = p->parent()) overlay->destroy();
    stopAllRoutines();
    setEnabled(false);
}

// ------------------------------------------------------------------ helpers

tn::SceneObject* Tutorial::pointer() const {
    tn::Animator* a = animPointer.get();
    return a ? &a->object() : nullptr;
}

void Tutorial::pointerTo(const tn::ObjectRef& marker) {
    tn::SceneObject* p = pointer();
    if (p && marker) p->setPosition(nest::RoomWorldPoint(*marker.get()));
}

void Tutorial::mirrorPointer(bool mirrored) {
    // Replaces the whole local scale, so a pointer given any other size in the scene would lose it
    // here.
    if (tn::SceneObject* p = pointer()) p->setLocalScale({mirrored ? -1.f : 1.f, 1.f, 1.f});
}

void Tutorial::trigger(const char* name) {
    if (tn::Animator* a = animPointer.get()) a->setTrigger(name);
}

void Tutorial::resetTrigger(const char* name) {
    if (tn::Animator* a = animPointer.get()) a->resetTrigger(name);
}

// The new copy runs up to its first wait before this returns, so the phase that selects the lesson
// must be right before the call.
void Tutorial::nextLesson() {
    startRoutine("TutorialProgress");
}

tn::Routine Tutorial::Glide(tn::Vec3 from, tn::Vec3 to, tn::ObjectRef carried) {
    tn::SceneObject* p = pointer();
    for (float counter = 0.f;;) {
        // The position is set before the end test, and the share is capped at 1, so the pointer
        // lands exactly on `to` even after a long frame. With frames of 0.25 s the counter goes 0,
        // 0.25, 0.5, 0.75, 1, 1.25 and the loop ends there.
        if (p) p->setPosition(tn::lerp(from, to, std::min(counter, 1.f)));
        if (tn::SceneObject* c = carried.get(); c && p) c->setPosition(p->position());
        if (counter >= kGlide) break;
        co_await tn::nextFrame();
        counter += world().clock().deltaTime;
    }
}

bool Tutorial::holdsLessonTool() const {
    // A missing tool counts as not held, so the lesson still times out and is shown again.
    const CleaningTool* tool = ct1.get();
    return tool && tool->bDrag;
}

bool Tutorial::holdsLessonItem() const {
    const tn::SceneObject* i = dragItem.get();
    const Item* item = i ? i->get<Item>() : nullptr;
    return item && item->dragging();
}

tn::Routine Tutorial::PlayersTurn(int32_t turn, int32_t done, int32_t again,
                                  bool (Tutorial::*busy)() const) {
    for (float idle = world().clock().deltaTime;;) {
        co_await tn::endOfFrame();
        // Holding restarts the full wait: a tool picked up at 4.9 s and let go later leaves
        // another 5 seconds.
        if ((this->*busy)()) idle = 0.f;
        // Tested before the time-out, so a lesson finished in the very frame the wait runs out is
        // not repeated. A phase that is neither `turn` nor `done` just keeps the loop waiting.
        if (TutorialPhase == done) {
            co_await tn::seconds(kNextLesson);
            nextLesson();
            co_return;
        }
        if (idle < kRepeatAfter) {
            idle += world().clock().deltaTime;
        } else if (TutorialPhase == turn) {
            TutorialPhase = again;
            nextLesson();
            co_return;
        }
    }
}

// ------------------------------------------------------------------ the lessons

tn::Routine Tutorial::TutorialProgress() {
    using namespace nest::phase;
    // A lesson is chosen by its turn phase as well as by the phase that makes it due. Phases
    // without a case, such as kHintPressed, start nothing.
    switch (TutorialPhase) {
        case kToolLessonDue:
        case kToolTurn:
            co_await ToolLesson();
            break;
        case kToolDone:
        case kTapTurn:
            co_await TapLesson();
            break;
        case kTapDone:
        case kDragLessonDue:
        case kDragTurn:
            co_await DragLesson();
            break;
        case kDragDone:
        case kHintTurn:
            co_await HintLesson();
            break;
        default:
            break;
    }
}

tn::Routine Tutorial::ToolLesson() {
    pointerTo(F1Start);
    mirrorPointer(true);
    co_await tn::seconds(1.f);

    // The tool must be the first child of its bay. If it is not found, the pointer still plays the
    // demonstration, with nothing in hand.
    tn::SceneObject* bay = F1Start ? findBelow(*F1Start.get(), nest::kToolBar[0].bay) : nullptr;
    tn::SceneObject* toolObject = bay && bay->childCount() > 0 ? bay->child(0) : nullptr;
    ct1 = toolObject ? toolObject->get<CleaningTool>() : nullptr;
    trigger("tStart");
    co_await tn::seconds(0.5f);

    trigger("tDrag");
    resetTrigger("tStart");
    // Turned back before the tool is attached; turning it afterwards would flip the tool along
    // with it.
    mirrorPointer(false);
    // As a child of the pointer the tool moves with it, which is why Glide gets no carried object
    // here.
    if (CleaningTool* tool = ct1.get(); tool && pointer()) {
        tool->object().setParent(pointer(), true);
        tool->object().setLocalPosition({0.f, 0.f, 0.f});
    }
    if (F1Start && F1End)
        co_await Glide(nest::RoomWorldPoint(*F1Start.get()), nest::RoomWorldPoint(*F1End.get()),
                       {});

    resetTrigger("tDrag");
    trigger("tRelease");
    co_await tn::seconds(0.5f);
    if (CleaningTool* tool = ct1.get()) tool->StartMoveBack();
    TutorialPhase = nest::phase::kToolTurn;

    // A stroke that cleans ends the lesson; holding the tool keeps it open.
    co_await PlayersTurn(nest::phase::kToolTurn, nest::phase::kToolDone,
                         nest::phase::kToolLessonDue, &Tutorial::holdsLessonTool);
}

tn::Routine Tutorial::TapLesson() {
    pointerTo(F2Start);
    co_await tn::seconds(2.f);
    trigger("tStart");
    TutorialPhase = nest::phase::kTapTurn;
    // Any change of the phase ends the wait, but the step after it counts on kTapDone to pick the
    // drag lesson.
    while (TutorialPhase == nest::phase::kTapTurn)
        co_await tn::endOfFrame();  // no time-out: the player taps
    resetTrigger("tStart");
    trigger("tFadeOut");
    co_await tn::seconds(1.f);
    resetTrigger("tFadeOut");
    // The next copy starts at once, while the phase is still kTapDone: it takes the drag lesson.
    nextLesson();
    TutorialPhase = nest::phase::kDragLessonDue;
}

tn::Routine Tutorial::DragLesson() {
    // Looked up anew on each showing, and kept in a member because holdsLessonItem asks about it
    // during the player's turn.
    dragItem = firstChild(F3Start);
    const tn::ObjectRef item = dragItem;
    pointerTo(F3Start);
    co_await tn::seconds(2.f);

    trigger("tStart");
    if (tn::SceneObject* i = item.get())
        if (auto* r = i->get<tn::SpriteRenderer>()) {
            // Order -1 places the item beneath order 0 of the "UI" layer.
            r->sortingOrder = -1;
            r->setSortingLayer("UI");
        }
    co_await tn::seconds(2.f);

    trigger("tDrag");
    resetTrigger("tStart");
    if (F3Start && F3End)
        co_await Glide(nest::RoomWorldPoint(*F3Start.get()), nest::RoomWorldPoint(*F3End.get()),
                       item);

    resetTrigger("tDrag");
    trigger("tRelease");
    // Taken in local coordinates because the item is a child of F3Start and its home is that
    // marker's origin.
    const tn::Vec3 released = item ? item->localPosition() : tn::Vec3{};
    co_await tn::seconds(0.5f);
    // The counter gains 2 per second, so the item is home after 0.5 s and the loop ends at about
    // 0.55 s. Released at local (4, 2, 0), it is at (2, 1, 0) after 0.25 s.
    for (float counter = 0.f;;) {
        if (tn::SceneObject* i = item.get())
            i->setLocalPosition(tn::lerp(released, {0.f, 0.f, 0.f}, std::min(counter, 1.f)));
        if (counter >= kSlideBack) break;
        co_await tn::nextFrame();
        counter += 2.f * world().clock().deltaTime;
    }
    resetTrigger("tRelease");
    co_await tn::seconds(0.5f);
    // The turn opens only after the slide, when this routine no longer sets the item's position
    // and cannot pull it against the player's drag.
    TutorialPhase = nest::phase::kDragTurn;

    // The item in its place ends the lesson; dragging it keeps the lesson open.
    co_await PlayersTurn(nest::phase::kDragTurn, nest::phase::kDragDone,
                         nest::phase::kDragLessonDue, &Tutorial::holdsLessonItem);
}

tn::Routine Tutorial::HintLesson() {
    pointerTo(F4Start);
    mirrorPointer(true);
    co_await tn::seconds(2.f);
    trigger("tStart");
    // The button is enabled in the same step that opens the turn, with no wait between, so no
    // frame passes with one but not the other.
    if (tn::Button* hint = btnHints.get()) hint->interactable = true;
    TutorialPhase = nest::phase::kHintTurn;
    while (TutorialPhase == nest::phase::kHintTurn)
        co_await tn::endOfFrame();  // the hint button moves it on
    resetTrigger("tStart");
    trigger("tFadeOut");
    // Set here whatever value ended the wait, so the phase is known while the pointer fades out.
    TutorialPhase = nest::phase::kHintPressed;
    co_await tn::seconds(1.f);
    resetTrigger("tFadeOut");
    // The hint display ends the tutorial (RoomScene::FadeOutHint).
}
