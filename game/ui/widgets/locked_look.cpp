/*
 * Polls the button's interactable flag on each late update and copies it to the look, so code that
 * locks or unlocks the button needs no call here.
 */
#include "game/ui/widgets/locked_look.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

void LockedLook::describe(tn::ClassBuilder<LockedLook>& c) {
    c.field("lockedMark", &LockedLook::lockedMark)
        .field("dimmed", &LockedLook::dimmed)
        .field("dimmedAlpha", &LockedLook::dimmedAlpha);
}

void LockedLook::onFirstFrame() {
    button_ = object().get<tn::Button>();
}

void LockedLook::onLateUpdate() {
    const tn::Button* button = button_.get();
    // With no button the object counts as unlocked: mark hidden, group at full alpha.
    const bool locked = button && !button->interactable;
    if (tn::SceneObject* mark = lockedMark.get())
        if (mark->activeFlag() != locked) mark->setActive(locked);
    if (tn::CanvasGroup* group = dimmed.get()) group->alpha = locked ? dimmedAlpha : 1.f;
}
