#pragma once
// What images and texts share: a colour (its alpha fades the element, times the canvas groups'
// alpha), being a raycast target, and their place on the screen from the element's rectangle.

#include <cstdint>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/render/render_list.h"
#include "engine/render/tintable.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_rect.h"

namespace tn {

class Canvas;
class CanvasGroup;

class Graphic : public Component, public Renderable, public Tintable {
public:
    Color color;
    bool raycastTarget = true;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    // The element's rectangle in its own space; without a UiRect, the natural size of
    // the graphic centred on the origin.
    Rect localRect() const;
    // Under the screen point (pixels)? Never while its transform squashes it flat (a scale of
    // 0 on either axis, its parents' included).
    bool contains(Vec2 screen) const;
    // How far the screen point lies from the element's rectangle as drawn, in pixels: 0 on or
    // inside it, infinity for one squashed flat.
    float screenDistance(Vec2 screen) const;
    // Drawn and hit at all: enabled, on an active object, with a non-empty rectangle.
    bool visible() const;
    // Where it lies in the frame (all but the sequence): an overlay canvas above the world, a
    // world-space canvas on its sorting layer at its canvas's depth (see DrawOrder).
    DrawOrder drawOrder() const;

protected:
    template <class T>
    static void describeGraphic(ClassBuilder<T>& c) {
        c.field("color", &T::color).field("raycastTarget", &T::raycastTarget);
    }
    virtual Vec2 naturalSize() const { return {0.f, 0.f}; }
    // A draw item with the transform, size, colour (group alpha applied) and draw order filled
    // in, placed through `ctx` for world-space canvases.
    DrawItem baseItem(const RenderContext& ctx) const;

private:
    // What lies above the element and decides how it is drawn, found again when the scene's
    // shape changes (World::structureVersion); whether each is enabled is asked when drawing.
    struct Surroundings {
        uint64_t structure = UINT64_MAX;
        const Canvas* canvas = nullptr;    // the outermost canvas above
        std::vector<CanvasGroup*> groups;  // on the object and above, nearest first
        std::vector<MaskAbove> masks;
    };
    const Surroundings& surroundings() const;

    mutable Surroundings surroundings_;
};

}  // namespace tn
