/*
 * Binds the sprite's data fields and turns the sprite into one picture item per collect call,
 * adding none when no picture is set.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/render/picture_field.h"

namespace tn {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("picture", &SpriteRenderer::picture_)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer_)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::collect(RenderContext& ctx) const {
    if (!picture_) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    // The object's local-to-world transform applies first, then the camera's, so the picture's
    // size stays in local units.
    item.transform = ctx.worldToScreen * object().localToWorld();
    item.size = picture_->size;
    item.color = color;
    item.picture = picture_;
    item.key = drawOrder();
    item.source = &object();
    ctx.list.add(std::move(item));
}

}  // namespace tn
