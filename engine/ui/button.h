#pragma once
// A button: a tap on it (or on anything below it that does not handle taps itself) while it is
// interactable, and every canvas group above it too, sends each of its on-click bindings as a
// named message to the binding's target, in list order. Code can add listeners too.
// Data: {"type": "Button", "interactable": true,
//        "onClick": [{"target": "Menu", "method": "OnPlay"}]}

#include <functional>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/ui/click_binding.h"

namespace tn {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ClickBinding> onClick;

    static void describe(ClassBuilder<Button>& c);

    // Interactable, enabled, active, and not under a non-interactable canvas group.
    bool isInteractable() const;
    // Does what a tap does: nothing unless interactable, else the bindings then the listeners.
    void click();
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    PointerMask pointerEvents() const override {
        return static_cast<PointerMask>(PointerEventKind::Tap);
    }
    void onTap(const PointerEvent&) override { click(); }
    // Each binding's method on its target.
    void boundMethods(std::vector<BoundMethod>& out) const override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace tn
