/*
 * Registers the interface types and runs the layout of all rectangles and canvases at the input
 * and render steps. The layout goes through one list in scene order, which lets a rectangle use
 * its parent's result without laying it out again.
 */
#include "engine/ui/ui_install.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace tn {

void UiSystem::layoutAll(World& world) {
    const auto& elements = elements_.entries(world, [](SceneObject& o, uint64_t, auto& found) {
        // The rectangle takes precedence when an object has both, since its own layout also fits
        // the canvas to the screen.
        if (UiRect* rt = o.get<UiRect>())
            found.push_back({rt, nullptr});
        else if (Canvas* c = o.get<Canvas>())
            found.push_back({nullptr, c});
    });
    // Scene order: every parent is laid out before its children.
    for (const Element& e : elements) {
        // Relies on the list order: this call reads the parent's rectangle as it stands.
        if (e.rect)
            e.rect->layoutBelowLaidOutParent();
        else
            e.canvas->layout();
    }
}

void UiSystem::onInput(World& world) {
    layoutAll(world);
}

void UiSystem::onRender(World& world) {
    layoutAll(world);
}

void installUi(World& world) {
    TypeRegistry& types = world.types();
    types.add<UiRect>("UiRect");
    types.add<Canvas>("Canvas");
    types.add<CanvasGroup>("CanvasGroup");
    types.add<Image>("Image");
    types.add<Mask>("Mask");
    types.add<Text>("Text");
    types.add<Button>("Button");
    types.add<ScrollRect>("ScrollRect");
    types.add<GridLayoutGroup>("GridLayoutGroup");
    UiSystem& ui = world.addSystem<UiSystem>();
    // Without an InputSystem at this moment the raycaster is not registered, and nothing here
    // tries again later.
    if (InputSystem* input = world.system<InputSystem>()) input->addRaycaster(ui.raycaster());
}

}  // namespace tn
