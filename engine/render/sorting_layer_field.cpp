/*
 * Reads a sorting layer field by looking its name up in the layers of the world's RenderSystem,
 * which must therefore be installed before such data is read.
 */
#include "engine/render/sorting_layer_field.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace tn {

bool FieldCodec<SortingLayerId>::read(const nlohmann::json& j, SortingLayerId& out,
                                      BindContext& ctx, std::string& err) {
    // The comma expression sets err and returns false; out stays untouched on each failing path.
    if (!j.is_string())
        return err = std::string("expected a sorting layer name, got ") + jsonKindName(j), false;
    const RenderSystem* render = ctx.world().system<RenderSystem>();
    if (!render) return err = "rendering is not installed in this world", false;
    const std::string name = j.get<std::string>();
    const int rank = render->sortingLayers().rank(name);
    if (rank < 0) return err = "no sorting layer named '" + name + "'", false;
    out.rename(name, rank);
    return true;
}

}  // namespace tn
