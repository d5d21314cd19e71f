#pragma once
// How a button that cannot be pressed looks: while the button on this object is not
// interactable, `lockedMark` is shown and the canvas group `dimmed` is faded to
// `dimmedAlpha`; once it can be pressed the mark goes and the group is whole again. The map's
// room cards use it for the rooms not yet opened.
// Data: {"type": "LockedLook", "lockedMark": "./Lock", "dimmed": "./Picture", "dimmedAlpha": 0.35}

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Button;
class CanvasGroup;
}  // namespace tn

class LockedLook : public tn::Component {
public:
    tn::ObjectRef lockedMark;
    tn::ComponentRef<tn::CanvasGroup> dimmed;
    float dimmedAlpha = 0.35f;

    static void describe(tn::ClassBuilder<LockedLook>& c);

    void onFirstFrame() override;
    void onLateUpdate() override;

private:
    tn::ComponentRef<tn::Button> button_;
};
