#include "engine/ui/safe_area_inset.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace tn {

namespace {

// Along one axis: how far the element's lower and upper edges move in, given its anchors and
// the insets at that axis's low and high screen edges (canvas units).
struct AxisMove {
    float low = 0.f, high = 0.f;
};

AxisMove moveAlong(float anchorMin, float anchorMax, float lowInset, float highInset) {
    if (anchorMin == 0.f && anchorMax == 0.f) return {lowInset, lowInset};
    if (anchorMin == 1.f && anchorMax == 1.f) return {-highInset, -highInset};
    if (anchorMin == 0.f && anchorMax == 1.f) return {lowInset, -highInset};
    return {};
}

}  // namespace

void SafeAreaInset::apply() {
    UiRect* rt = object().get<UiRect>();
    if (!rt) return;
    const Canvas* canvas = Canvas::rootOf(object());
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    const ScreenInsets insets = world().safeArea();
    if (designKept_ && insets == insets_ && scale == scale_) return;
    if (!designKept_) {
        designOffset_ = rt->anchorOffset();
        designSize_ = rt->sizeBeyondAnchors();
        designKept_ = true;
    }
    insets_ = insets;
    scale_ = scale;
    const float s = scale > 0.f ? scale : 1.f;
    const AxisMove x =
        moveAlong(rt->anchorMin().x, rt->anchorMax().x, insets.left / s, insets.right / s);
    const AxisMove y =
        moveAlong(rt->anchorMin().y, rt->anchorMax().y, insets.bottom / s, insets.top / s);
    // Edges moved by (low, high): the size grows by high - low, the pivot moves between them.
    const Vec2 grow{x.high - x.low, y.high - y.low};
    rt->setSizeBeyondAnchors(designSize_ + grow);
    const Vec2 pivot = rt->pivot();
    rt->setAnchorOffset(designOffset_ + Vec2{x.low + grow.x * pivot.x, y.low + grow.y * pivot.y});
}

}  // namespace tn
