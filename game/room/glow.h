#pragma once
// A highlight that sits on the item the player is handling or that is playing its tidying.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Image;
}

class Glow : public tn::Component {
public:
    // The item to highlight, or none; a destroyed item counts as none.
    tn::ObjectRef ActiveItem;

    static void describe(tn::ClassBuilder<Glow>& c);

    void onFirstFrame() override;
    // After every per-frame step, so it sits where the item ended up this frame.
    void onLateUpdate() override;

private:
    tn::ComponentRef<tn::Image> imgGlow;
};
