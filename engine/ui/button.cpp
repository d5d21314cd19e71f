/*
 * Delivers a click first to the bound objects as messages, then to the listeners, each in list
 * order. Whether the button accepts clicks is checked once at the start, so a binding that turns
 * interactable off does not stop the rest of that click.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace tn {

void Button::boundMethods(std::vector<BoundMethod>& out) const {
    for (const ClickBinding& b : onClick)
        out.push_back({b.target.get(), b.method, "onClick"});
}

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

bool Button::isInteractable() const {
    return interactable && enabledInScene() && CanvasGroup::interactableAt(object());
}

void Button::click() {
    if (!isInteractable()) return;
    // A binding may load a scene or destroy this button; work on a copy.
    const std::vector<ClickBinding> bindings = onClick;
    for (const ClickBinding& b : bindings) {
        // Resolved at the click; a missing target costs only its own binding, and the later ones
        // still run.
        SceneObject* target = b.target.get();
        if (!target) {
            world().log().warning("Button '" + object().path() + "': click target '" +
                                  b.targetPath + "' is gone (" + b.method + ")");
            continue;
        }
        world().sendMessage(*target, b.method, b.argument);
    }
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        l();
}

}  // namespace tn
