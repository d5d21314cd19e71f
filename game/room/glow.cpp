/*
 * Copies the active item's position in each late update and hides the image while there is none.
 * Item::SetGlow and Item::ReleaseGlow choose the item.
 */
#include "game/room/glow.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

void Glow::describe(tn::ClassBuilder<Glow>& c) {
    c.field("ActiveItem", &Glow::ActiveItem);
}

void Glow::onFirstFrame() {
    imgGlow = object().get<tn::Image>();
}

void Glow::onLateUpdate() {
    tn::Image* image = imgGlow.get();
    tn::SceneObject* item = ActiveItem.get();
    if (!item) {
        if (image) image->setEnabled(false);
        return;
    }
    if (image) image->setEnabled(true);
    object().setPosition(item->position());
}
