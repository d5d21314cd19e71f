#pragma once
// A scroll view on the viewport object: dragging moves its content along the allowed axes, and
// when let go the content coasts on with its velocity, of which it keeps the share
// `velocityKeptPerSecond` each second (0.135: 13.5 % after one second) until it is below one unit
// per second. A drag whose touch is cancelled puts the content back and does not coast.
// Movement "Clamped" keeps the content covering the viewport (or inside it when smaller), also
// when code put it elsewhere (it is brought back in the same frame's after-updates step);
// "Unrestricted" lets it go anywhere. Units are canvas units per second.
// Data: {"type": "ScrollRect", "content": "./Content", "horizontal": true, "vertical": false}

#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/object_ref.h"
#include "engine/ui/ui_rect.h"

namespace tn {

enum class ScrollMovement { Unrestricted, Clamped };
EnumNames<ScrollMovement> enumNames(const ScrollMovement*);

class ScrollRect : public Component {
public:
    ComponentRef<UiRect> content;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float velocityKeptPerSecond = 0.135f;
    Vec2 velocity;  // readable and settable; zero stops the coasting

    static void describe(ClassBuilder<ScrollRect>& c);

    bool dragging() const { return dragging_; }

    PointerMask pointerEvents() const override {
        return PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag;
    }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onLateUpdate() override;
    void onDisabled() override;

private:
    Vec2 pointerInView(Vec2 screen) const;
    // Moves the content's anchor offset to `p` (axes not allowed keep theirs), within the
    // movement limits; returns the position taken.
    Vec2 moveContentTo(Vec2 p);

    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    Vec2 previousContent_;
};

}  // namespace tn
