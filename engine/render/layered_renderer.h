#pragma once
// A world renderer with a sorting layer and an order within it: sprite renderers and particle
// systems. Game code moves things between layers by name (a dragged thing onto a layer above
// the rest); the input router reads the same keys to find what lies on top.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/render_list.h"
#include "engine/render/sorting_layer_field.h"

namespace tn {

class World;

class LayeredRenderer : public Renderable {
public:
    int32_t sortingOrder = 0;  // within the layer; higher draws on top

    const std::string& sortingLayerName() const { return sortingLayer_.name; }
    // The layer's position in the world's layer list (0 when the list no longer has it).
    int sortingLayerRank() const;
    // False (and an error in the log naming the object) when the world has no such layer; the
    // renderer then keeps its layer.
    bool setSortingLayer(std::string_view name);

    // Where what it draws lies in the frame (all but the sequence; see DrawOrder).
    DrawOrder drawOrder() const;
    // The same for a thing in the world that may have no renderer of its own (a collider
    // alone): its renderer's, else the "Default" layer at order 0, at the object's depth.
    static DrawOrder drawOrderOf(const SceneObject& object);

protected:
    // The object the renderer sits on, for the error message.
    virtual const SceneObject& rendererObject() const = 0;

    SortingLayerId sortingLayer_;
};

}  // namespace tn
