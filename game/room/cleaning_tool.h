#pragma once
// A cleaning tool of the room's tool bar (duster, brush, sponge). The player drags it out of its
// bay and lets go over dirt: every dirt item of this tool within reach is wiped in one drop, the
// tool plays its cleaning animation there and flies home. Once its dirt is all gone it is used
// up and its bay shows "toolInactive".

#include <array>
#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "game/content/tool_type.h"
#include "game/state/play_flags.h"

namespace tn {
class UiRect;
}

// Its shared flags (activeToolNo, bCleaning) are CleaningToolFlags in game/state/play_flags.h.
class CleaningTool : public tn::Component, public CleaningToolFlags {
public:
    // The room's tools in tool-bar order (none, none, none outside rooms 1 to 8).
    static std::array<ToolType, 3> ReturnRoomTools(int32_t room);

    ToolType toolType = ToolType::none;
    bool bDrag = false;
    int32_t ToolNo = 0;  // position in the tool bar, 1 to 3, set by the room

    static void describe(tn::ClassBuilder<CleaningTool>& c);

    void onFirstFrame() override;
    void onUpdate() override;
    tn::PointerMask pointerEvents() const override;
    void onBeginDrag(const tn::PointerEvent& e) override;
    void onDrag(const tn::PointerEvent& e) override;
    void onEndDrag(const tn::PointerEvent& e) override;

    void StartMoveBack();
    tn::Routine CleanAndMoveBack(tn::Vec3 poz2);
    tn::Routine MoveBack();

    // For tests and tools.
    bool usedUp() const { return bIskoriscen; }
    tn::Vec3 homePosition() const { return StartPosition; }

private:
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
};
