#pragma once
// A cleaning tool of the room's tool bar (duster, brush, sponge). The player drags it out of its
// bay and lets go over dirt: every dirt item of this tool within reach is wiped in one drop, the
// tool plays its cleaning animation there and flies home. Once its dirt is all gone it is used
// up and its bay shows "toolInactive".
//
// Two of the player's options add to this: with tool tips on, a drop that reaches only dirt of
// another tool lights that tool's bay (its "ToolTip" child) besides the error sound; with tap to
// place on, a tap picks the tool up out of its bay and the room's TapToPlace catcher puts it
// down where the next tap lands, by the same drop.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "game/content/room_tools.h"
#include "game/content/tool_type.h"
#include "game/room/tap_to_place.h"
#include "game/state/play_flags.h"

namespace tn {
class UiRect;
}

// Its shared flags (activeToolNo, bCleaning) are CleaningToolFlags in game/state/play_flags.h.
class CleaningTool : public tn::Component, public CleaningToolFlags, public HeldByTap {
public:
    // The room's tools in tool-bar order (none for a number that is no room).
    static nest::RoomTools ReturnRoomTools(int32_t room);

    ToolType toolType = ToolType::none;
    // How this tool wipes, set by its template: the trigger of its first child's Animator that
    // starts the cleaning animation (none when empty), and where it wipes relative to the last
    // dirt it hit, in world units (the brush 0.3 above, the duster 0.2 to the left).
    std::string cleanTrigger;
    tn::Vec2 strokeOffset;
    bool bDrag = false;
    int32_t ToolNo = 0;  // position in the tool bar, 1 to nest::kToolSlots, set by the room

    static void describe(tn::ClassBuilder<CleaningTool>& c);

    void onFirstFrame() override;
    void onUpdate() override;
    tn::PointerMask pointerEvents() const override;
    void onBeginDrag(const tn::PointerEvent& e) override;
    void onDrag(const tn::PointerEvent& e) override;
    void onEndDrag(const tn::PointerEvent& e) override;
    void onTap(const tn::PointerEvent& e) override;

    void StartMoveBack();
    tn::Routine CleanAndMoveBack(tn::Vec3 poz2);
    tn::Routine MoveBack();

    // Tap to place: the tool in hand glides to `worldPoint` and is dropped there; PutBack sends
    // it home instead.
    void PutDownAt(tn::Vec3 worldPoint) override;
    void PutBack() override;
    tn::Routine CarryTo(tn::Vec3 target);

    // For tests and tools.
    bool usedUp() const { return bIskoriscen; }
    tn::Vec3 homePosition() const { return StartPosition; }
    bool heldByTap() const override { return bHeldByTap; }

private:
    // The gates of a pick-up, by drag or by tap, past the time-out and the tutorial.
    bool mayPickUp() const;
    // Out of the bay under "ActiveTool", in hand.
    void takeOut();
    // The drop where the tool is now: every dirt item of its own within reach is wiped.
    void drop();
    // A drop that reached only dirt of another tool: that tool's bay lights up (tool tips).
    void showWhichTool(tn::Vec3 p);
    void followPointer(const tn::PointerEvent& e);
    void showBay(bool on);  // the bay's clipping mask and its picture
    // Back into the bay in ten easing steps; the tool is free again once it is home.
    tn::Routine FlyHome();

    tn::Vec3 StartPosition;
    bool bIskoriscen = false;
    tn::ObjectRef StartParent;
    tn::ObjectRef ActiveToolParent;
    tn::ComponentRef<tn::UiRect> recTransform;
    float x = 0.f;
    float y = 0.f;
    tn::Vec3 diffPos;
    bool bMovingBack = false;
    bool bHeldByTap = false;  // picked up by a tap, not yet put down
};
