/*
 * Combines the settings of the enabled canvas groups on an object and its ancestors, walking up
 * the parents anew on each query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"

namespace tn {

void CanvasGroup::describe(ClassBuilder<CanvasGroup>& c) {
    c.field("alpha", &CanvasGroup::alpha)
        .field("blocksPointer", &CanvasGroup::blocksPointer)
        .field("interactable", &CanvasGroup::interactable);
}

namespace {

template <class F>
void forEachGroupAbove(const SceneObject& o, F&& visit) {
    for (const SceneObject* p = &o; p; p = p->parent())
        for (CanvasGroup* g : p->getAll<CanvasGroup>())
            if (g->enabled()) visit(*g);
}

}  // namespace

float CanvasGroup::alphaAt(const SceneObject& o) {
    float a = 1.f;
    // Each alpha is clamped before multiplying, so a group set to 2 cannot cancel another's 0.5.
    forEachGroupAbove(o, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.f, 1.f); });
    return a;
}

bool CanvasGroup::pointerBlockedAt(const SceneObject& o) {
    // With no enabled group above, the pointer is blocked. One group that lets it through decides
    // the result, and no nearer group can restore blocking.
    bool blocks = true;
    forEachGroupAbove(o, [&](const CanvasGroup& g) { blocks = blocks && g.blocksPointer; });
    return blocks;
}

bool CanvasGroup::interactableAt(const SceneObject& o) {
    bool on = true;
    forEachGroupAbove(o, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

}  // namespace tn
