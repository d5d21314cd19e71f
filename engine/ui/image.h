#pragma once
// An interface image: a picture stretched over the element's rectangle (a plain rectangle of
// the colour when it has none), optionally filled horizontally from the left.
// Data: {"type": "Image", "picture": "Pictures/Button", "color": "#ffffffff",
//        "fillAmount": 0.5, "raycastTarget": true}

#include "engine/render/picture.h"
#include "engine/ui/graphic.h"

namespace tn {

class Image : public Graphic, public PictureHolder {
public:
    float fillAmount = 1.f;  // 0..1, the visible part from the left edge

    static void describe(ClassBuilder<Image>& c);

    PictureRef picture() const override { return picture_; }
    void setPicture(PictureRef p) override { picture_ = std::move(p); }

    void collect(RenderContext& ctx) const override;

protected:
    Vec2 naturalSize() const override;

private:
    PictureRef picture_;
};

}  // namespace tn
