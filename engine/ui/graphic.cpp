/*
 * Answers where an image or text lies, whether a screen point touches it, and how it enters the
 * frame's draw list. Hit tests use objectToScreenMatrix, which brings the layout up to date first,
 * while baseItem takes the transforms as they stand and the camera matrix from its context.
 * drawOrder and baseItem share one cached record of the canvas, groups and masks above the
 * element.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <limits>

#include "engine/core/quad.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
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

// Takes the point back into the element's space instead of mapping the rectangle out, so a rotated
// element is still tested against a plain rectangle.
bool Graphic::contains(Vec2 screen) const {
    const Affine toScreen = objectToScreenMatrix(object());
    if (toScreen.collapsed()) return false;  // squashed flat: no point lies on it
    const Rect r = localRect();
    return r.contains(toScreen.inverse().apply({screen.x, screen.y, 0.f}).xy());
}

float Graphic::screenDistance(Vec2 screen) const {
    const Affine toScreen = objectToScreenMatrix(object());
    if (toScreen.collapsed()) return std::numeric_limits<float>::infinity();
    const Rect r = localRect();
    // Corners are mapped to pixels before measuring, so the distance does not depend on the
    // canvas's scale; they are passed in order round the outline.
    const auto at = [&](float x, float y) { return toScreen.apply({x, y, 0.f}).xy(); };
    return distanceToQuad(
        {at(r.min.x, r.min.y), at(r.max.x, r.min.y), at(r.max.x, r.max.y), at(r.min.x, r.max.y)},
        screen);
}

const Graphic::Surroundings& Graphic::surroundings() const {
    const SceneObject& o = object();
    const uint64_t structure = o.world().structureVersion();
    // The stored version starts at UINT64_MAX, so the first call builds the record. Only what
    // depends on the scene's shape may be kept here; alpha and enabled can change without a new
    // version.
    if (surroundings_.structure == structure) return surroundings_;
    Surroundings& s = surroundings_;
    s.structure = structure;
    s.canvas = Canvas::rootOf(o);
    s.groups.clear();
    for (const SceneObject* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (auto* g = c->as<CanvasGroup>()) s.groups.push_back(g);
    s.masks.clear();
    masksAbove(o, s.masks);
    return s;
}

DrawOrder Graphic::drawOrder() const {
    const Canvas* canvas = surroundings().canvas;
    DrawOrder key;
    if (canvas && canvas->overlay()) {
        key.space = 1;
        key.order = canvas->sortingOrder;
    } else if (canvas) {
        key.layerRank = canvas->sortingLayerRank();
        key.order = canvas->sortingOrder;
        // Elements of one canvas share its depth, so an element's own z does not reorder it there.
        key.depth = canvas->object().position().z;
    } else {
        key.depth = object().position().z;
    }
    return key;
}

DrawItem Graphic::baseItem(const RenderContext& ctx) const {
    const Rect r = localRect();
    const Surroundings& around = surroundings();
    const Canvas* canvas = around.canvas;
    const bool overlay = canvas && canvas->overlay();
    const Affine local = object().localToWorld();
    const Affine toScreen = overlay ? local : ctx.worldToScreen * local;
    const Vec2 c = r.center();

    DrawItem item;
    // The item carries a size but no corner, so its origin moves to the rectangle's centre: one
    // from (0, 0) to (200, 100) is placed at (100, 50).
    item.transform = toScreen * Affine::fromTRS({c.x, c.y, 0.f}, 0.f, {1.f, 1.f, 1.f});
    item.size = r.size();
    item.color = color;
    float alpha = 1.f;  // the enabled groups' alphas, as CanvasGroup::alphaAt multiplies them
    // Each alpha is clamped before multiplying, so a group at 2 cannot make up for one at 0.5.
    for (const CanvasGroup* g : around.groups)
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.f, 1.f);
    item.color.a *= alpha;
    item.key = drawOrder();
    item.source = &object();
    item.clipped = maskedArea(around.masks, item.clipMin, item.clipMax);
    return item;
}

}  // namespace tn
