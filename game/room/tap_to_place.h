#pragma once
// Putting things down with taps, for players who cannot drag (the tap-to-place option). A tap
// on a movable item or on a tool picks it up: the item lifts and glows as when dragged, the
// tool comes out of its bay. While something is in hand, this full-screen catcher, lying over
// the room and its tool bar but under the screen's buttons, takes every tap: the thing goes to
// the tapped point and is dropped there by the rules of a drag's drop (snap onto a free end
// anchor, the holder, the bin, fly back; a tool wipes the dirt it reaches). With nothing in hand
// the catcher takes no touch at all and the room plays as ever.
//
// When play halts while something is in hand (pause, a pop-up, time out) it goes back.
// On the object "TapToPlace", the first child of the room's interface canvas:
//   {"name": "TapToPlace", "components": [<UiRect filling the canvas>,
//     {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}, {"type": "TapToPlace"}]}

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace tn {
class Image;
class World;
}  // namespace tn

// What a tap can pick up (an item, a cleaning tool).
class HeldByTap {
public:
    virtual ~HeldByTap() = default;
    // Picked up by a tap and not yet put down or sent back.
    virtual bool heldByTap() const = 0;
    // Goes to the world point and is dropped there.
    virtual void PutDownAt(tn::Vec3 worldPoint) = 0;
    // Goes back to where it was picked up.
    virtual void PutBack() = 0;
};

class TapToPlace : public tn::Component {
public:
    static void describe(tn::ClassBuilder<TapToPlace>& c);

    // The catcher of the loaded scene, or null.
    static TapToPlace* Of(const tn::World& world);

    void onFirstFrame() override;
    void onUpdate() override;
    tn::PointerMask pointerEvents() const override;
    void onTap(const tn::PointerEvent& e) override;

    // `thing` (a component that is HeldByTap) is in hand now; the next tap puts it down.
    void Hold(tn::Component& thing);
    bool holding() const { return static_cast<bool>(held_); }

private:
    HeldByTap* held() const;
    void release();

    tn::ComponentRef<tn::Image> catcher_;
    tn::ComponentRef<tn::Component> held_;
};
