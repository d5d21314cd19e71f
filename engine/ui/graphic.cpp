#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"

namespace tn {

Rect Graphic::localRect() const {
    if (UiRect* rt = object().get<UiRect>()) return rt->rect();
    const Vec2 half = naturalSize() * 0.5f;
    return {half * -1.f, half};
}

bool Graphic::visible() const {
    if (!enabledInScene()) return false;
    const Vec2 s = localRect().size();
    return s.x > 0.f && s.y > 0.f;
}

bool Graphic::contains(Vec2 screen) const {
    const Rect r = localRect();
    const Affine toLocal = objectToScreenMatrix(object()).inverse();
    return r.contains(toLocal.apply({screen.x, screen.y, 0.f}).xy());
}

DrawOrder Graphic::drawOrder() const {
    const Canvas* canvas = Canvas::rootOf(object());
    DrawOrder key;
    if (canvas && canvas->overlay()) {
        key.space = 1;
        key.order = canvas->sortingOrder;
    } else if (canvas) {
        key.layerRank = canvas->sortingLayerRank();
        key.order = canvas->sortingOrder;
        key.depth = canvas->object().position().z;
    } else {
        key.depth = object().position().z;
    }
    return key;
}

DrawItem Graphic::baseItem(const RenderContext& ctx) const {
    const Rect r = localRect();
    const Canvas* canvas = Canvas::rootOf(object());
    const bool overlay = canvas && canvas->overlay();
    const Affine local = object().localToWorld();
    const Affine toScreen = overlay ? local : ctx.worldToScreen * local;
    const Vec2 c = r.center();

    DrawItem item;
    item.transform = toScreen * Affine::fromTRS({c.x, c.y, 0.f}, 0.f, {1.f, 1.f, 1.f});
    item.size = r.size();
    item.color = color;
    item.color.a *= CanvasGroup::alphaAt(object());
    item.key = drawOrder();
    item.source = &object();
    item.clipped = maskedArea(object(), item.clipMin, item.clipMax);
    return item;
}

}  // namespace tn
