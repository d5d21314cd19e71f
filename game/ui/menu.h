#pragma once
// One pop-up panel: plays its opening and closing animations (triggers "tOpen" and "tClose" of
// the panel's own animator) and holds the screen's full-screen input blocker "Canvas/BlockAll"
// while either runs, so nothing can be tapped from the moment an animation starts until it
// ends. The animations call MenuOpened at the end of the opening and MenuClosed at the end of
// the closing; the panel deactivates itself when it has closed.
//
// A panel that is deactivated while an animation runs (a scene change, DisableObject) lets the
// blocker go, so the screen never stays locked. Closing a panel that is not open starts nothing
// and leaves the blocker alone; opening a panel that is open already does nothing either (no
// opening animation would run to let the blocker go).
//
// Data: {"type": "Menu"} on the panel, next to {"type": "Animator", "controller":
// "Animations/PopUp"}; the panel's rectangle is stretched over its parent when it is created.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Animator;
class CanvasGroup;
}  // namespace tn

class Menu : public tn::Component {
public:
    // The panel's own animator, taken when the panel is created.
    tn::ComponentRef<tn::Animator> _animtor;
    // The scene's full-screen input blocker: "Canvas/BlockAll" when the panel first starts, else
    // the first object named "BlockAll" when an animation starts or ends.
    tn::ComponentRef<tn::CanvasGroup> BlockAll;

    static void describe(tn::ClassBuilder<Menu>& c);

    void onCreated() override;
    void onFirstFrame() override;
    void onDisabled() override;

    void OpenMenu();
    void CloseMenu();
    // Animation events.
    void MenuOpened();
    void MenuClosed();
    // Deactivates the panel.
    void ResetObject();
    // Deactivates the active object of that name, if there is one.
    void DisableObject(std::string gameObjectName);

    // Between the start of an animation and its end.
    bool animating() const { return animating_; }
    // Opening or open, and not on its way out.
    bool showing() const { return phase_ == Phase::Opening || phase_ == Phase::Open; }

private:
    enum class Phase { Closed, Opening, Open, Closing };

    void makeSureOfBlockAll();
    void setBlocking(bool on);

    bool animating_ = false;
    Phase phase_ = Phase::Closed;
};
