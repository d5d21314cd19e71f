/*
 * Works out where a world renderer's items fall in the frame's order. The layer's rank is asked of
 * the render system's layer list at each call, so drawOrder() goes by the list as it stands. Game
 * code picks the layer by name, and drawOrderOf() gives a comparable key for an object without a
 * renderer.
 */
#include "engine/render/layered_renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace tn {

bool LayeredRenderer::setSortingLayer(std::string_view name) {
    World& world = rendererObject().world();
    const RenderSystem* render = world.system<RenderSystem>();
    // With no render system the rank is -1, so every name is refused.
    const int rank = render ? render->sortingLayers().rank(name) : -1;
    if (rank < 0) {
        world.log().error(rendererObject().path() + ": no sorting layer named '" +
                          std::string(name) + "'");
        return false;
    }
    sortingLayer_.rename(std::string(name), rank);
    return true;
}

DrawOrder LayeredRenderer::drawOrder() const {
    DrawOrder key;
    key.layerRank = sortingLayerRank();
    key.order = sortingOrder;
    key.depth = rendererObject().position().z;
    return key;
}

DrawOrder LayeredRenderer::drawOrderOf(const SceneObject& object) {
    if (const LayeredRenderer* r = object.get<LayeredRenderer>()) return r->drawOrder();
    const RenderSystem* render = object.world().system<RenderSystem>();
    DrawOrder key;
    // A negative default rank is raised to 0, the same fallback as in sortingLayerRank().
    key.layerRank = render ? std::max(render->sortingLayers().defaultRank(), 0) : 0;
    key.depth = object.position().z;
    return key;
}

int LayeredRenderer::sortingLayerRank() const {
    const RenderSystem* render = rendererObject().world().system<RenderSystem>();
    const int rank = render ? sortingLayer_.rankIn(render->sortingLayers()) : -1;
    return rank < 0 ? 0 : rank;
}

}  // namespace tn
