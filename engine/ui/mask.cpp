/*
 * Computes the screen area left visible by the masks above an object, first collecting them and
 * then intersecting the rectangles of the enabled ones.
 */
#include "engine/ui/mask.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace tn {

void masksAbove(const SceneObject& o, std::vector<MaskAbove>& out) {
    // The walk starts at the parent, so a mask does not clip a graphic on its own object.
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        const Mask* mask = p->get<Mask>();
        UiRect* rt = p->get<UiRect>();
        if (mask && rt) out.push_back({mask, rt, p});
    }
}

bool maskedArea(const SceneObject& o, Vec2& min, Vec2& max) {
    std::vector<MaskAbove> masks;
    masksAbove(o, masks);
    return maskedArea(masks, min, max);
}

bool maskedArea(const std::vector<MaskAbove>& masks, Vec2& min, Vec2& max) {
    bool any = false;
    for (const MaskAbove& m : masks) {
        if (!m.mask->enabledInScene()) continue;
        const Rect r = m.rect->rect();
        const Affine toScreen = objectToScreenMatrix(*m.object);
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // Rotation can make any corner the extreme one, so all four are measured. A rotated mask
        // clips to the upright box around it.
        for (const Vec2 corner : {r.min, r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.min.y}}) {
            const Vec3 s = toScreen.apply({corner.x, corner.y, 0.f});
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
        if (any) {
            // Masks that do not overlap leave min above max, and the result is still true.
            min = {std::max(min.x, lo.x), std::max(min.y, lo.y)};
            max = {std::min(max.x, hi.x), std::min(max.y, hi.y)};
        } else {
            min = lo;
            max = hi;
            any = true;
        }
    }
    return any;
}

}  // namespace tn
