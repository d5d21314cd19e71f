#pragma once
// One task of a room: a thing to put right or a dirt mark to wipe away. It answers taps and
// drags by its action (turn, drag to its place, throw away, swap or erase its picture), plays
// its own tidying, and reports the finished task to the room ("TaskCompleted" to the main
// camera's object) exactly once. Dirt takes no gestures: a cleaning tool's drop fades it.
//
// With the player's tap-to-place option on, a tap on a thing that is dragged (move,
// moveAndChangeSprite, dispose) picks it up instead, past the same gates as a drag's start; the
// room's TapToPlace catcher then puts it down where the next tap lands, by the same drop.

#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "game/content/item_action_type.h"
#include "game/room/tap_to_place.h"
#include "game/state/play_flags.h"

namespace tn {
class SpriteRenderer;
class Collider2D;
}  // namespace tn

// Its shared flags (bCleaning, TopBorder, LeftBorder) are ItemFlags in game/state/play_flags.h.
class Item : public tn::Component, public ItemFlags, public HeldByTap {
public:
    ItemActionType itemActionType = ItemActionType::rotate;
    float startRotation = 0.f;
    float endRotation = 0.f;
    float endScaleFactor = 1.f;
    tn::Vec3 StartPosition;
    tn::ObjectRef EndPosition;
    float SnapItemOffset = 1.13f;  // a drop closer than this to a free end anchor is accepted
    std::string itemHolder;
    bool destroyWithItemHolder = false;
    std::string DepnedentItemsList;
    std::string ContainingItemsList;
    std::vector<tn::ObjectRef> alternativeEndPositions;
    std::string alternativePrefabsName;
    std::string selectedAltPrefabName;

    static void describe(tn::ClassBuilder<Item>& c);

    void onFirstFrame() override;
    void onUpdate() override;
    tn::PointerMask pointerEvents() const override;
    void onTap(const tn::PointerEvent& e) override;
    void onBeginDrag(const tn::PointerEvent& e) override;
    void onDrag(const tn::PointerEvent& e) override;
    void onEndDrag(const tn::PointerEvent& e) override;

    void ChangeSprite();
    void EraseSprite();
    void Rotate();
    void SetGlow();
    void ReleaseGlow();
    void FadeOut_CleaningTool();

    tn::Routine SnapToPosition();
    tn::Routine MoveBack();
    tn::Routine CiscenjeJeUToku();
    tn::Routine RotateSprite(float waitTime, float rotateTime);
    tn::Routine FadeOutSprite(float waitTime, float fadeTime);

    // Tap to place: the thing in hand glides to `worldPoint` (pinned to the room's borders as a
    // drag is) and is dropped there; PutBack sends it home instead.
    void PutDownAt(tn::Vec3 worldPoint) override;
    void PutBack() override;
    tn::Routine CarryTo(tn::Vec3 target);

    // For tests and tools: the item's task is done or its tidying has begun.
    bool taskCompleted() const { return bTaskCompleted; }
    bool dragging() const { return bDrag; }
    bool movingBack() const { return bMovingBack; }
    bool heldByTap() const override { return bHeldByTap; }

private:
    // Dragged to its place, not tapped: move, moveAndChangeSprite, dispose.
    bool carried() const;
    // The gates of a pick-up, by drag or by tap: nothing done or under way, play running, no
    // tool out, no pop-up, the tutorial's drag lesson if it runs.
    bool mayPickUp() const;
    // Up on the layer "MOVE", glowing, following the hand.
    void lift();
    void pickUpByTap();
    // The drop where the item is now: the bin for dispose, else the end anchors.
    void drop();
    tn::Vec3 withinBorders(tn::Vec3 p) const;
    void dropOnAnchors();
    // A drop that takes nothing: the error sound, a double pulse, the flight back.
    void wrongDrop();
    // The last open task of the room starts its tidying: no other input from now on.
    static void pauseIfLastTask();
    void reportTask(tn::Vec3 position);
    void holderStep(tn::SceneObject& placed);
    tn::SceneObject* loadTwin(const std::string& templateName, tn::SceneObject& parent);
    std::string tidyName() const;  // the object's name with every "_A" turned into "_B"
    tn::SpriteRenderer* renderer() const;
    void restoreRestingLayer();

    bool bTaskCompleted = false;
    bool bDrag = false;
    float x = 0.f;
    float y = 0.f;
    tn::Vec3 diffPos;
    int sortingOrder = 0;
    bool bMovingBack = false;
    bool bRotated = false;
    bool bHeldByTap = false;  // picked up by a tap, not yet put down
};
