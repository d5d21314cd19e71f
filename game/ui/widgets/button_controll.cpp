/*
 * Turns pointer events into the animator's flag and, with changeInteractable on, into changes of
 * the button's interactable state. The handlers share bPointerUp: an accepted press clears it and
 * a release sets it.
 */
#include "game/ui/widgets/button_controll.h"

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

void ButtonControll::describe(tn::ClassBuilder<ButtonControll>& c) {
    c.field("changeInteractable", &ButtonControll::changeInteractable);
}

void ButtonControll::onFirstFrame() {
    animator_ = object().get<tn::Animator>();
    button_ = object().get<tn::Button>();
}

void ButtonControll::setPointerIn(bool in) {
    if (tn::Animator* a = animator_.get()) a->setBool("bPointerIn", in);
}

void ButtonControll::onPointerDown(const tn::PointerEvent&) {
    tn::Button* button = button_.get();
    if (!bPointerUp) return;
    // With changeInteractable off, a missing or locked button refuses the press; with it on, the
    // press goes through and unlocks the button below.
    if (!changeInteractable && !(button && button->interactable)) return;
    if (button) button->interactable = true;
    bPointerUp = false;
    setPointerIn(true);
}

void ButtonControll::onPointerUp(const tn::PointerEvent&) {
    bPointerUp = true;
    setPointerIn(false);
}

void ButtonControll::onPointerExit(const tn::PointerEvent&) {
    setPointerIn(false);
    if (!changeInteractable) return;
    if (tn::Button* button = button_.get()) button->interactable = false;
    if (tn::Animator* a = animator_.get()) a->setTrigger("Highlighted");
}
