#include "engine/ui/ui_install.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/safe_area_inset.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace tn {

void UiSystem::layoutAll(World& world) {
    const auto& elements = elements_.entries(world, [](SceneObject& o, uint64_t, auto& found) {
        Canvas* canvas = o.get<Canvas>();
        if (UiRect* rt = o.get<UiRect>()) {
            const SceneObject* parent = o.parent();
            const bool onBareCanvas =
                parent && !parent->get<UiRect>() && parent->get<Canvas>() != nullptr;
            found.push_back({rt, nullptr, canvas || onBareCanvas || o.get<GridLayoutGroup>()});
        } else if (canvas) {
            found.push_back({nullptr, canvas, true});
        }
    });
    // After a change of the scene's shape the marks may name elements that are gone: they
    // are dropped and every element is laid out.
    const bool everyElement = laidOutStructure_ != world.structureVersion();
    if (everyElement) {
        marked_.clear();
        laidOutStructure_ = world.structureVersion();
    }
    // Scene order: every parent is laid out before its children.
    for (const Element& e : elements) {
        if (everyElement && e.rect) e.rect->listed_ = false;
        if (!everyElement && !e.always) continue;
        if (e.rect)
            e.rect->layoutBelowLaidOutParent();
        else
            e.canvas->layout();
    }
    // The marked elements, and those they mark in turn (children of a changed rectangle, a
    // grid's cells), each with its parents first. One already laid out in this drawing stays
    // marked for the next pass.
    size_t kept = 0;
    for (size_t i = 0; i < marked_.size(); ++i) {
        UiRect* rt = marked_[i];
        rt->listed_ = false;
        rt->layout();
        if (rt->dirty_ && !rt->listed_) {
            rt->listed_ = true;
            marked_[kept++] = rt;
        }
    }
    marked_.resize(kept);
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
    types.add<SafeAreaInset>("SafeAreaInset");
    UiSystem& ui = world.addSystem<UiSystem>();
    if (InputSystem* input = world.system<InputSystem>()) input->addRaycaster(ui.raycaster());
}

}  // namespace tn
