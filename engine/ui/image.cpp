/*
 * Draws an image as one item, adding the picture and the fill to what Graphic::baseItem prepares.
 */
#include "engine/ui/image.h"

#include "engine/core/field_codec.h"
#include "engine/render/picture_field.h"

namespace tn {

void Image::describe(ClassBuilder<Image>& c) {
    describeGraphic(c);
    c.field("picture", &Image::picture_).field("fillAmount", &Image::fillAmount);
}

Vec2 Image::naturalSize() const {
    // Without a picture the natural size is zero, so an image that also lacks a UiRect is not
    // visible and adds nothing.
    return picture_ ? picture_->size : Vec2{};
}

void Image::collect(RenderContext& ctx) const {
    if (!visible()) return;
    DrawItem item = baseItem(ctx);
    item.kind = picture_ ? DrawItem::Kind::Picture : DrawItem::Kind::Rect;
    item.picture = picture_;
    item.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    ctx.list.add(std::move(item));
}

}  // namespace tn
