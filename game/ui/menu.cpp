/*
 * Runs a panel through the phases closed, opening, open and closing, and holds the screen's input
 * blocker during the two animated ones. OpenMenu and CloseMenu fire an animator trigger and take
 * the blocker; the animation's end events MenuOpened and MenuClosed release it. onDisabled
 * releases it when the panel is switched off before such an event arrives.
 */
#include "game/ui/menu.h"

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace {

tn::CanvasGroup* blockerAt(const tn::World& world, std::string_view path) {
    tn::SceneObject* o = world.find(path);
    return o ? o->get<tn::CanvasGroup>() : nullptr;
}

}  // namespace

void Menu::describe(tn::ClassBuilder<Menu>& c) {
    c.message("OpenMenu", &Menu::OpenMenu)
        .message("CloseMenu", &Menu::CloseMenu)
        .message("MenuOpened", &Menu::MenuOpened)
        .message("MenuClosed", &Menu::MenuClosed)
        .message("ResetObject", &Menu::ResetObject)
        .message("DisableObject", &Menu::DisableObject);
}

void Menu::onCreated() {
    _animtor = object().get<tn::Animator>();
    if (tn::UiRect* rect = object().get<tn::UiRect>()) {
        rect->setMinCornerOffset({0.f, 0.f});
        rect->setMaxCornerOffset({0.f, 0.f});
    }
}

void Menu::onFirstFrame() {
    BlockAll = blockerAt(world(), "Canvas/BlockAll");
}

void Menu::onDisabled() {
    // Only a panel in mid-animation lets the blocker go here; switching off an idle one must not
    // release it for another panel that is still moving.
    if (animating_) setBlocking(false);
    animating_ = false;
    phase_ = Phase::Closed;
}

void Menu::makeSureOfBlockAll() {
    // Covers a message that arrives before onFirstFrame has run, and a scene without
    // "Canvas/BlockAll".
    if (!BlockAll) BlockAll = blockerAt(world(), "BlockAll");
}

void Menu::setBlocking(bool on) {
    makeSureOfBlockAll();
    if (tn::CanvasGroup* blocker = BlockAll.get()) blocker->blocksPointer = on;
}

void Menu::OpenMenu() {
    if (phase_ == Phase::Open) return;  // no opening animation would end to unblock
    if (tn::Animator* a = _animtor.get()) {
        a->setTrigger("tOpen");
        // A trigger still waiting from the opposite call could otherwise start the other animation
        // afterwards.
        a->resetTrigger("tClose");
    }
    if (!object().activeInScene()) return;  // no animation will run to unblock
    animating_ = true;
    phase_ = Phase::Opening;
    setBlocking(true);
}

void Menu::CloseMenu() {
    if (tn::Animator* a = _animtor.get()) {
        a->setTrigger("tClose");
        a->resetTrigger("tOpen");
    }
    if (!object().activeInScene()) return;  // already closed: nothing will unblock
    animating_ = true;
    phase_ = Phase::Closing;
    setBlocking(true);
}

void Menu::MenuOpened() {
    world().log().info("Menu opened");
    animating_ = false;
    phase_ = Phase::Open;
    setBlocking(false);
}

void Menu::MenuClosed() {
    world().log().info("Menu closed");
    animating_ = false;
    phase_ = Phase::Closed;
    setBlocking(false);
    // Comes last, because deactivating leads to onDisabled, which then finds no animation running.
    ResetObject();
}

void Menu::ResetObject() {
    object().setActive(false);
}

void Menu::DisableObject(std::string gameObjectName) {
    if (tn::SceneObject* o = world().findByName(gameObjectName)) o->setActive(false);
}
