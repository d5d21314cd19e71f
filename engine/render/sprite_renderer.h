#pragma once
// Draws a picture at its object's world transform, the picture's size in world units at scale 1,
// tinted by a colour whose alpha fades it. Data fields:
//   "picture": "Pictures/Bench" (or null: draws nothing), "color": "#ffffff80",
//   "sortingLayer": "Default", "sortingOrder": 0, and the component's "enabled".

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/layered_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/tintable.h"

namespace tn {

class SpriteRenderer : public Component,
                       public LayeredRenderer,
                       public Tintable,
                       public PictureHolder {
public:
    Color color;

    static void describe(ClassBuilder<SpriteRenderer>& c);

    void collect(RenderContext& ctx) const override;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    PictureRef picture() const override { return picture_; }
    void setPicture(PictureRef p) override { picture_ = std::move(p); }

protected:
    const SceneObject& rendererObject() const override { return object(); }

private:
    PictureRef picture_;
};

}  // namespace tn
