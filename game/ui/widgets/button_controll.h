#pragma once
// A button's pressed look, played by the animator on the button's own object: "bPointerIn" is
// true while a press that began on the button is held over it. With `changeInteractable` a press
// that slides off the button is made harmless: leaving the button turns it non-interactable and
// fires "Highlighted" (the look springs back), so releasing anywhere clicks nothing; the next
// press on it makes it interactable again.
//
// Without `changeInteractable` a press counts only on an interactable button and leaving it
// changes nothing but the look: use that on buttons the game locks (the map's locked rooms),
// since a press always makes the button interactable.
//
// A second press while the first is still held is ignored.
// Data: {"type": "ButtonControll", "changeInteractable": true}, beside a Button and
// {"type": "Animator", "controller": "Animations/ButtonPress"}.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Animator;
class Button;
}  // namespace tn

class ButtonControll : public tn::Component {
public:
    // Leaving the button with the pointer disables it until the next press.
    bool changeInteractable = true;
    // No press of this button is being held.
    bool bPointerUp = true;

    static void describe(tn::ClassBuilder<ButtonControll>& c);

    void onFirstFrame() override;

    tn::PointerMask pointerEvents() const override {
        return tn::PointerEventKind::Down | tn::PointerEventKind::Up | tn::PointerEventKind::Exit;
    }
    void onPointerDown(const tn::PointerEvent&) override;
    void onPointerUp(const tn::PointerEvent&) override;
    void onPointerExit(const tn::PointerEvent&) override;

private:
    void setPointerIn(bool in);

    tn::ComponentRef<tn::Animator> animator_;
    tn::ComponentRef<tn::Button> button_;
};
