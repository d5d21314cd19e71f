/*
 * Takes one task object from a gesture to a finished task. onTap turns, swaps or erases a picture,
 * while carried kinds pass mayPickUp and lift, follow the hand and end in drop, which either
 * starts the tidying or sends the item home with MoveBack. bDrag stays true from lift until the
 * drop or the flight home, and where a tidying sets bTaskCompleted, further gestures are refused.
 * Tidying holds the shared bCleaning while it plays, and reportTask tells the room about the
 * result. ParticlesController reads the same bCleaning when it works out
 * RoomSceneFlags::bTaskAnim.
 */
#include "game/room/item.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/overlap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_manager.h"
#include "game/room/flight_pace.h"
#include "game/room/glow.h"
#include "game/room/haptics.h"
#include "game/room/item_names.h"
#include "game/room/tap_to_place.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"
#include "game/state/player_options.h"
#include "game/state/tutorial_gate.h"
#include "game/state/tutorial_phase.h"

namespace {

void playToolClick() {
    if (SoundManager* s = SoundManager::Instance()) s->Play_ToolClick();
}

void playError() {
    if (SoundManager* s = SoundManager::Instance()) s->Play_Error();
}

// Every collider of the object: a thing made of several shapes takes no more hits at all.
void switchCollidersOff(tn::SceneObject& o) {
    for (tn::Collider2D* c : o.getAll<tn::Collider2D>())
        c->setEnabled(false);
}

// Steps of 0.02 s, each covering a growing share of what is left (flight_pace.h).
constexpr float kStepWait = 0.02f;

}  // namespace

void Item::describe(tn::ClassBuilder<Item>& c) {
    c.field("itemActionType", &Item::itemActionType)
        .field("startRotation", &Item::startRotation)
        .field("endRotation", &Item::endRotation)
        .field("endScaleFactor", &Item::endScaleFactor)
        .field("StartPosition", &Item::StartPosition)
        .field("EndPosition", &Item::EndPosition)
        .field("SnapItemOffset", &Item::SnapItemOffset)
        .field("itemHolder", &Item::itemHolder)
        .field("destroyWithItemHolder", &Item::destroyWithItemHolder)
        .field("DepnedentItemsList", &Item::DepnedentItemsList)
        .field("ContainingItemsList", &Item::ContainingItemsList)
        .field("alternativeEndPositions", &Item::alternativeEndPositions)
        .field("alternativePrefabsName", &Item::alternativePrefabsName)
        .field("selectedAltPrefabName", &Item::selectedAltPrefabName);
    c.message("ChangeSprite", &Item::ChangeSprite)
        .message("EraseSprite", &Item::EraseSprite)
        .message("Rotate", &Item::Rotate)
        .message("SetGlow", &Item::SetGlow)
        .message("ReleaseGlow", &Item::ReleaseGlow)
        .message("FadeOut_CleaningTool", &Item::FadeOut_CleaningTool);
    // These names must match the strings given to startRoutine when it gets only a name, as in
    // startRoutine("MoveBack"). RotateSprite and FadeOutSprite are not listed because they are
    // started as ready-made routines with their arguments.
    c.routine("SnapToPosition", &Item::SnapToPosition)
        .routine("CarryTo", &Item::CarryTo)
        .routine("MoveBack", &Item::MoveBack)
        .routine("CiscenjeJeUToku", &Item::CiscenjeJeUToku);
}

// ------------------------------------------------------------------ helpers

tn::SpriteRenderer* Item::renderer() const {
    return object().get<tn::SpriteRenderer>();
}

std::string Item::tidyName() const {
    return nest::TidyName(object().name());
}

// Compares before the current task is counted: with 7 of 8 tasks completed, 7 + 1 == 8 sets the
// pause. It therefore has to run before reportTask.
void Item::pauseIfLastTask() {
    if (GameData::CompletedTasks + 1 == GameData::TotalTasks) RoomSceneFlags::bPause = true;
}

// Without a main camera object the report goes nowhere, so the finished task is not announced.
void Item::reportTask(tn::Vec3 position) {
    if (tn::SceneObject* camera = world().mainCameraObject())
        world().sendMessage(*camera, "TaskCompleted", position);
}

// Undoes lift. The order comes from onFirstFrame, but the layer is always "Default", so a carried
// item is expected to rest on that layer.
void Item::restoreRestingLayer() {
    if (tn::SpriteRenderer* r = renderer()) {
        r->sortingOrder = sortingOrder;
        r->setSortingLayer("Default");
    }
}

// For room 3 and "Cup2_B" the path is "Items/Room3/Cup2_B". Callers check the result for null and
// still complete the task without a twin.
tn::SceneObject* Item::loadTwin(const std::string& templateName, tn::SceneObject& parent) {
    const std::string path =
        "Items/Room" + std::to_string(RoomSceneFlags::selectedRoom) + "/" + templateName;
    return world().instantiate(path, &parent);
}

// Records the placed item in its holder, which ChangeSprite on the holder later checks. The name
// written is this item's tidy name, even when an alternative template was placed. An item without
// a holder, or whose holder is not found, skips this step.
void Item::holderStep(tn::SceneObject& placed) {
    if (itemHolder.empty()) return;
    tn::SceneObject* holder = world().findByName(itemHolder);
    if (!holder) return;
    // Moves the placed object from its anchor to the holder, so that it goes when the holder is
    // destroyed.
    if (destroyWithItemHolder) placed.setParent(holder, true);
    if (Item* h = holder->get<Item>()) h->ContainingItemsList += tidyName() + ";";
}

void Item::SetGlow() {
    if (tn::SceneObject* glow = world().findByName("GLOW"))
        if (Glow* g = glow->get<Glow>()) g->ActiveItem = &object();
}

// Clears the highlight whichever item holds it, not just this one.
void Item::ReleaseGlow() {
    if (tn::SceneObject* glow = world().findByName("GLOW"))
        if (Glow* g = glow->get<Glow>()) g->ActiveItem = {};
}

// ------------------------------------------------------------------ frame

void Item::onFirstFrame() {
    // The flag is shared by all items and would otherwise carry over a value from earlier play.
    bCleaning = false;
    // Remembered before any lift overwrites the renderer's order with 10.
    if (tn::SpriteRenderer* r = renderer()) sortingOrder = r->sortingOrder;
}

// Catches an item still in the hand when time runs out, whether dragged, held by a tap or gliding
// in CarryTo. Clearing bDrag keeps this from starting the flight again next frame and tells
// CarryTo to stop.
void Item::onUpdate() {
    if (GameData::bOutOfTime && bDrag) {
        startRoutine("MoveBack");
        bDrag = false;
    }
}

// ------------------------------------------------------------------ pointer

tn::PointerMask Item::pointerEvents() const {
    // Dirt is wiped with its tool and takes no taps or drags of its own: a finger near a mark
    // takes the thing beside it, never the mark.
    if (itemActionType == ItemActionType::clean || itemActionType == ItemActionType::hide ||
        itemActionType == ItemActionType::none)
        return 0;
    return tn::PointerEventKind::Tap | tn::PointerEventKind::BeginDrag |
           tn::PointerEventKind::Drag | tn::PointerEventKind::EndDrag;
}

void Item::onTap(const tn::PointerEvent&) {
    // Comes before the gates below because pickUpByTap applies its own through mayPickUp,
    // including the tutorial's drag lesson.
    if (carried() && nest::PlayerOptions::On(nest::PlayerOption::TapToPlace)) {
        pickUpByTap();
        return;
    }
    // bTaskCompleted stops a second tap from counting the same task again while its tidying still
    // plays.
    if (bTaskCompleted || RoomSceneFlags::bPause || CleaningToolFlags::activeToolNo > 0 ||
        !MenuManagerFlags::activeMenu.empty())
        return;
    if (nest::tutorialRuns()) {
        const TutorialLessonMarkers* tut = TutorialFlags::Instance;
        tn::SceneObject* marker = tut ? tut->F2Start.get() : nullptr;
        // The lesson's item is recognised by name: it must be called the same as the first child
        // of the F2Start marker. During the tutorial every other tap ends here without effect.
        const bool lessonItem = marker && marker->childCount() > 0 &&
                                itemActionType == ItemActionType::changeSprite &&
                                object().name() == marker->child(0)->name();
        if (TutorialFlags::TutorialPhase == nest::phase::kTapTurn && lessonItem) {
            TutorialFlags::TutorialPhase = nest::phase::kTapDone;
            ChangeSprite();
            playToolClick();
        }
        return;
    }
    if (GameData::bOutOfTime) return;
    switch (itemActionType) {
        case ItemActionType::rotate:
            Rotate();
            playToolClick();
            break;
        case ItemActionType::changeSprite:
            ChangeSprite();
            break;
        case ItemActionType::eraseSprite:
            EraseSprite();
            break;
        default:
            break;
    }
}

bool Item::carried() const {
    return itemActionType == ItemActionType::move ||
           itemActionType == ItemActionType::moveAndChangeSprite ||
           itemActionType == ItemActionType::dispose;
}

// Shared by drag and tap so both follow the same rules. bMovingBack keeps an item from being
// caught in flight, where MoveBack would go on pulling it away from the hand.
bool Item::mayPickUp() const {
    if (bTaskCompleted || bMovingBack || GameData::bOutOfTime || RoomSceneFlags::bPause ||
        CleaningToolFlags::activeToolNo > 0 || !MenuManagerFlags::activeMenu.empty())
        return false;
    if (nest::tutorialRuns()) {
        const TutorialLessonMarkers* tut = TutorialFlags::Instance;
        tn::SceneObject* marker = tut ? tut->F3Start.get() : nullptr;
        const bool lessonItem =
            marker && marker->childCount() == 1 && marker->child(0)->name() == object().name();
        // In the tutorial only the drag lesson's phase lets an item go, and only the one named
        // like the single child of F3Start.
        if (TutorialFlags::TutorialPhase != nest::phase::kDragTurn || !lessonItem) return false;
    }
    return true;
}

void Item::lift() {
    bCleaning = false;
    bDrag = true;
    if (tn::SpriteRenderer* r = renderer()) {
        r->sortingOrder = 10;
        r->setSortingLayer("MOVE");
    }
    SetGlow();
}

void Item::onBeginDrag(const tn::PointerEvent& e) {
    // A tap-held item ignores drags. The click below also sounds for kinds that are not carried,
    // since the carried check comes after it.
    if (bHeldByTap || !mayPickUp()) return;
    playToolClick();
    if (!carried()) return;
    // Keeps the distance between the item and the finger, so the item does not jump to the finger:
    // item at x 2.0 and finger at 1.6 give 0.4, which onDrag adds to each new pointer position.
    diffPos =
        object().position() - tn::mainScreenToWorld(world(), {e.position.x, e.position.y, 0.f});
    diffPos.z = 0.f;
    lift();
}

// The hand holds one thing at a time, and bDrag also refuses a tap on an item that is still
// gliding in CarryTo.
void Item::pickUpByTap() {
    TapToPlace* hand = TapToPlace::Of(world());
    if (bDrag || !hand || hand->holding() || !mayPickUp()) return;
    playToolClick();
    diffPos = {};
    lift();
    bHeldByTap = true;
    hand->Hold(*this);
}

// Limits only the left and the top; the right and the bottom are open. With LeftBorder -5 and
// TopBorder 3, the point (-6, 4) becomes (-5, 3). Depth is flattened to 0.
tn::Vec3 Item::withinBorders(tn::Vec3 p) const {
    const float px = p.x <= LeftBorder ? LeftBorder : p.x;
    const float py = p.y >= TopBorder ? TopBorder : p.y;
    return {px, py, 0.f};
}

void Item::PutDownAt(tn::Vec3 worldPoint) {
    if (!bHeldByTap) return;
    // Cleared before the other checks, so the item leaves the hand even if time has run out and it
    // is already flying home.
    bHeldByTap = false;
    if (!bDrag || bTaskCompleted || GameData::bOutOfTime) return;
    startRoutine(CarryTo(withinBorders(worldPoint)), "CarryTo");
}

void Item::PutBack() {
    bHeldByTap = false;
    if (!bDrag) return;
    bDrag = false;
    startRoutine("MoveBack");
}

// Covers half of the remaining way per step, then lands exactly on the target. With 5 steps there
// are four halvings, so a distance of 1.6 shrinks to 0.1 before the final jump; reduced motion
// halves it once. bDrag stays true during the glide so that onUpdate can still call the item back.
tn::Routine Item::CarryTo(tn::Vec3 target) {
    const int steps = nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion) ? 2 : 5;
    for (int i = 1; i < steps; ++i) {
        object().setPosition(tn::lerp(object().position(), target, 0.5f));
        co_await tn::seconds(kStepWait);
        if (!bDrag) co_return;  // time ran out on the way: it flies back
    }
    if (!bDrag || bTaskCompleted || GameData::bOutOfTime) co_return;
    object().setPosition(target);
    bDrag = false;
    drop();
}

void Item::onDrag(const tn::PointerEvent& e) {
    if (!bDrag || bHeldByTap || bTaskCompleted || GameData::bOutOfTime) return;
    x = e.position.x;
    y = e.position.y;
    const tn::Vec3 p =
        tn::mainScreenToWorld(world(), {e.position.x, e.position.y, 100.f}) + diffPos;
    object().setPosition(withinBorders(p));
}

void Item::onEndDrag(const tn::PointerEvent&) {
    // When time is up this returns with bDrag still true on purpose of the rule in onUpdate, which
    // then starts the flight home; dropping here as well would let a late item count.
    if (!bDrag || bHeldByTap || bTaskCompleted || GameData::bOutOfTime) return;
    bDrag = false;
    drop();
}

void Item::drop() {
    if (itemActionType == ItemActionType::dispose) {
        const tn::Vec3 p = object().position();
        // A bin counts as hit when a collider on the layer "Trash" lies within 0.5 of the item's
        // position.
        const auto bins =
            tn::overlapCircleAll(world(), {p.x, p.y}, 0.5f, tn::LayerMask::named(world(), "Trash"));
        if (!bins.empty()) {
            switchCollidersOff(object());
            startRoutine(FadeOutSprite(0.f, 0.2f), "FadeOutSprite");
        } else {
            wrongDrop();
        }
        return;
    }
    if (itemActionType == ItemActionType::move ||
        itemActionType == ItemActionType::moveAndChangeSprite)
        dropOnAnchors();
}

// An anchor is free while it has no children, because a placed item or twin becomes its child. The
// distance must be strictly below SnapItemOffset: with 1.13, a drop 1.1 away is taken and one
// exactly 1.13 away is not.
void Item::dropOnAnchors() {
    const tn::Vec3 here = object().position();
    auto freeAndNear = [&](tn::SceneObject* anchor) {
        return anchor && anchor->childCount() == 0 &&
               tn::distance(here, anchor->position()) < SnapItemOffset;
    };
    if (freeAndNear(EndPosition.get())) {
        // The holder must already be in the room under its name. If it is missing, the drop is
        // wrong at once and the alternatives are not tried.
        if (!itemHolder.empty() && !world().findByName(itemHolder)) {
            wrongDrop();
            return;
        }
        startRoutine("SnapToPosition");
        if (TutorialFlags::TutorialPhase == nest::phase::kDragTurn)
            TutorialFlags::TutorialPhase = nest::phase::kDragDone;
        return;
    }
    // The tables give an item at most one alternative; with more, the first free one in reach
    // is taken together with the template at the same position.
    const std::vector<std::string> prefabs = nest::SplitNonEmpty(alternativePrefabsName);
    for (size_t i = 0; i < alternativeEndPositions.size(); ++i) {
        tn::SceneObject* alt = alternativeEndPositions[i].get();
        if (!freeAndNear(alt)) continue;
        // SnapToPosition flies to EndPosition, so the alternative has to replace it before the
        // routine starts.
        EndPosition = alt;
        // Names are paired by index after empty entries are dropped, so "a;;c" gives the second
        // anchor "c". An anchor without a name leaves this empty, and SnapToPosition falls back on
        // the tidy name.
        selectedAltPrefabName = i < prefabs.size() ? prefabs[i] : std::string();
        startRoutine("SnapToPosition");
        return;
    }
    wrongDrop();
}

void Item::wrongDrop() {
    playError();
    nest::Haptics::WrongDrop(world());
    startRoutine("MoveBack");
}

// ------------------------------------------------------------------ tidying

tn::Routine Item::SnapToPosition() {
    bCleaning = true;
    // Set before the flight so that the item cannot be picked up again on its way to the anchor.
    bTaskCompleted = true;
    RoomSceneFlags::bTaskAnim = true;
    pauseIfLastTask();
    co_await tn::endOfFrame();
    const float step = nest::FlightStep();
    // Each step moves from the current position, not from the start, so the flight speeds up. With
    // a step of 0.25, a distance of 8 shrinks to 6, 3, 0.75 and 0.
    for (float f = 0.f; f < 1.f;) {
        f += step;
        // Looked up again after every wait, because the anchor may be destroyed during the flight.
        if (tn::SceneObject* anchor = EndPosition.get())
            object().setPosition(tn::lerp(object().position(), anchor->position(), f));
        co_await tn::seconds(kStepWait);
    }
    tn::SceneObject* anchor = EndPosition.get();
    if (!anchor) co_return;  // the anchor went away: content error, nothing to place onto
    object().setPosition(anchor->position());
    reportTask(anchor->position());

    if (itemActionType == ItemActionType::move) {
        // The anchor's own scale is reset before anything hangs on it, so it does not distort the
        // size set through endScaleFactor.
        anchor->setLocalScale({1.f, 1.f, 1.f});
        object().setParent(anchor, true);
        object().setLocalPosition({0.f, 0.f, 0.f});
        restoreRestingLayer();
        object().setRotation(endRotation);
        const tn::Vec3 s = object().localScale();
        object().setLocalScale(s * endScaleFactor);
        switchCollidersOff(object());
        setEnabled(false);
        // Comes last because it may hang the item on its holder, and the pose on the anchor has to
        // be final by then.
        holderStep(object());
    } else {
        const std::string name = selectedAltPrefabName.empty() ? tidyName() : selectedAltPrefabName;
        anchor->setLocalScale({1.f, 1.f, 1.f});
        tn::SceneObject* twin = loadTwin(name, *anchor);
        if (twin) {
            twin->setLocalPosition({0.f, 0.f, 0.f});
            twin->setLocalScale(object().localScale() * endScaleFactor);
            twin->rotate(endRotation);
            switchCollidersOff(*twin);
            if (Item* i = twin->get<Item>()) i->setEnabled(false);
            holderStep(*twin);
        }
        if (tn::SpriteRenderer* r = renderer()) r->setEnabled(false);
        bCleaning = false;
        ReleaseGlow();
        // The twin has taken over, so the routine ends here and touches the item no more. This is
        // why bCleaning and the glow are released just above.
        object().destroy();
        co_return;
    }
    ReleaseGlow();
    // bCleaning stays on for half a second after the report, so the task still counts as
    // animating.
    co_await tn::seconds(0.5f);
    bCleaning = false;
}

tn::Routine Item::MoveBack() {
    // A wrong drop and the end of time may both ask for the flight; the second request ends here.
    if (bMovingBack) co_return;
    bMovingBack = true;
    co_await tn::endOfFrame();
    ReleaseGlow();
    const float step = nest::FlightStep();
    for (float f = 0.f; f < 1.f;) {
        f += step;
        object().setPosition(tn::lerp(object().position(), StartPosition, f));
        co_await tn::seconds(kStepWait);
    }
    object().setPosition(StartPosition);
    // Done only after landing, so the item flies home above the room's other things.
    restoreRestingLayer();
    bMovingBack = false;
}

void Item::Rotate() {
    // A turn happens once per item, however often the message arrives.
    if (bRotated) return;
    bRotated = true;
    startRoutine(RotateSprite(0.05f, 0.2f), "RotateSprite");
}

tn::Routine Item::RotateSprite(float waitTime, float rotateTime) {
    bTaskCompleted = true;
    RoomSceneFlags::bTaskAnim = true;
    bCleaning = true;
    SetGlow();
    pauseIfLastTask();
    co_await tn::seconds(waitTime);
    int n = 0;
    // Time-based: at 0.016 s a frame and a rotateTime of 0.2, t grows by 0.08 and passes 1 on the
    // 13th frame. The count n ends the loop after 1000 passes even if deltaTime stays 0.
    for (float t = 0.f; n <= 999 && t <= 1.f;) {
        ++n;
        t += world().clock().deltaTime / rotateTime;
        co_await tn::endOfFrame();
        object().setRotation(tn::nlerpAngle(startRotation, endRotation, t));
    }
    reportTask(object().position());
    switchCollidersOff(object());
    setEnabled(false);
    ReleaseGlow();
    co_await tn::seconds(0.5f);
    bCleaning = false;
}

void Item::ChangeSprite() {
    if (!DepnedentItemsList.empty()) {
        for (const std::string& name : nest::SplitNonEmpty(DepnedentItemsList)) {
            // Each needed name must have been recorded here by holderStep. The added ';' marks the
            // end of a name, so "Cup2_B" is not found in "Cup2_B1;". If "Cup2_B;Plate_B" is needed
            // and only "Cup2_B;" is recorded, the error sounds and nothing changes.
            if (ContainingItemsList.find(name + ";") == std::string::npos) {
                playError();
                return;
            }
        }
    }
    pauseIfLastTask();
    tn::SceneObject* anchor = EndPosition.get();
    if (anchor) {
        anchor->setLocalScale({1.f, 1.f, 1.f});
        if (tn::SceneObject* twin = loadTwin(tidyName(), *anchor)) {
            twin->setLocalPosition({0.f, 0.f, 0.f});
            object().setLocalScale(object().localScale() * endScaleFactor);
            twin->setLocalScale(object().localScale() * endScaleFactor);
            twin->rotate(endRotation);
            switchCollidersOff(*twin);
            if (Item* i = twin->get<Item>()) i->setEnabled(false);
        }
    }
    bTaskCompleted = true;
    RoomSceneFlags::bTaskAnim = true;
    reportTask(object().position());
    playToolClick();
    startRoutine("CiscenjeJeUToku");
    // Only hidden, not destroyed, so that the routine just started can finish; it destroys the
    // item after half a second because it finds the renderer off.
    if (tn::SpriteRenderer* r = renderer()) r->setEnabled(false);
}

tn::Routine Item::CiscenjeJeUToku() {
    bCleaning = true;
    co_await tn::seconds(0.5f);
    bCleaning = false;
    const tn::SpriteRenderer* r = renderer();
    if (r && !r->enabled()) object().destroy();
}

void Item::EraseSprite() {
    if (!DepnedentItemsList.empty()) {
        for (const std::string& name : nest::SplitNonEmpty(DepnedentItemsList)) {
            // Needed things must hang directly under this object; one nested deeper is refused
            // like a missing one.
            const tn::SceneObject* child = object().findChild(name);
            if (!child || child->parent() != &object()) {
                playError();
                return;
            }
        }
    }
    playToolClick();
    bTaskCompleted = true;
    RoomSceneFlags::bTaskAnim = true;
    SetGlow();
    switchCollidersOff(object());
    startRoutine(FadeOutSprite(0.f, 1.f), "FadeOutSprite");
}

// Waits 0.3 s before the one-second fade begins, while an erasing tap fades at once.
void Item::FadeOut_CleaningTool() {
    switchCollidersOff(object());
    startRoutine(FadeOutSprite(0.3f, 1.f), "FadeOutSprite");
}

tn::Routine Item::FadeOutSprite(float waitTime, float fadeTime) {
    bCleaning = true;
    pauseIfLastTask();
    co_await tn::seconds(waitTime);
    tn::SpriteRenderer* own = renderer();
    std::vector<tn::ComponentRef<tn::SpriteRenderer>> children;
    // Kept as references because a child may be destroyed during the waits; such a child is then
    // skipped.
    for (size_t i = 0; i < object().childCount(); ++i)
        if (auto* r = object().child(i)->get<tn::SpriteRenderer>()) children.emplace_back(r);
    // One step every 0.05 s: a fadeTime of 0.2 takes off 0.25 of the opacity each time, about four
    // steps from full, and a fadeTime of 1 takes about twenty.
    const float step = 0.05f / fadeTime;
    while (own && own->color.a > 0.f) {
        co_await tn::seconds(0.05f);
        const tn::Color faded{1.f, 1.f, 1.f, own->color.a - step};
        // The children copy the item's own opacity and all turn white, so any tint is lost.
        // Without a renderer of its own the item skips the fade and reports straight away.
        own->color = faded;
        for (auto& c : children)
            if (tn::SpriteRenderer* r = c.get()) r->color = faded;
    }
    reportTask(object().position());
    ReleaseGlow();
    co_await tn::seconds(0.5f);
    bCleaning = false;
    object().destroy();
}
