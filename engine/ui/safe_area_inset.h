#pragma once
// Keeps an interface element clear of what a notch, rounded corners or a system bar cover: the
// element is moved in by the screen's safe-area inset on the side its anchors hold it to. One
// anchored at the top right (anchors 1, 1) moves left by the right inset and down by the top
// one; one stretched over its parent (anchors 0 to 1) shrinks by the insets on both sides, so
// that what it holds keeps inside the safe area; a centred one stays. Meant for elements of an
// overlay canvas whose parent spans the screen.
//
// The element's own anchor offset and size, as the data gives them, stay the design; the
// inset is added on top when the element is created and again after each frame's updates
// whenever the safe area or the screen changed.
//
// Data: {"type": "SafeAreaInset"} beside the element's UiRect.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace tn {

class SafeAreaInset : public Component {
public:
    static void describe(ClassBuilder<SafeAreaInset>& c) { (void)c; }

    void apply();

    void onCreated() override { apply(); }
    void onLateUpdate() override { apply(); }

private:
    bool designKept_ = false;
    Vec2 designOffset_, designSize_;
    // What the element was last moved for.
    ScreenInsets insets_;
    float scale_ = 0.f;
};

}  // namespace tn
