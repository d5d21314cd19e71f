#include "engine/render/layered_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace tn {

bool LayeredRenderer::setSortingLayer(std::string_view name) {
    World& world = rendererObject().world();
    const RenderSystem* render = world.system<RenderSystem>();
    const int rank = render ? render->sortingLayers().rank(name) : -1;
    if (rank < 0) {
        world.log().error(rendererObject().path() + ": no sorting layer named '" +
                          std::string(name) + "'");
        return false;
    }
    sortingLayer_ = {std::string(name), rank};
    return true;
}

int LayeredRenderer::sortingLayerRank() const {
    const RenderSystem* render = rendererObject().world().system<RenderSystem>();
    const int rank = render ? render->sortingLayers().rank(sortingLayer_.name) : -1;
    return rank < 0 ? 0 : rank;
}

}  // namespace tn
