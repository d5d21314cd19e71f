#pragma once
// The world's drawing service. Owns the sorting layers and the picture cache, and at frame
// step 7 builds the frame's one RenderList: every Renderable component on an active object (an
// enabled one: a disabled component draws nothing) collects its items, world things through the
// main camera, overlay canvases through the overlay scale. Each item's DrawOrder gets its
// renderable's place in the scene as the sequence, and the list is sorted by it (render_list.h:
// the drawers' order is kept from the last frame and only changed keys move, kept_draw_order.h);
// the input router hits by the same order. The list also carries the screen size and the clear
// colour (the main camera's background). The sorted list goes to the sink the backend set.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_list.h"
#include "engine/core/world_system.h"
#include "engine/render/kept_draw_order.h"
#include "engine/render/picture_library.h"
#include "engine/render/render_list.h"
#include "engine/render/sorting_layers.h"

namespace tn {

class World;

class RenderSystem : public WorldSystem {
public:
    using Sink = std::function<void(const RenderList&)>;

    explicit RenderSystem(World& world);

    SortingLayers& sortingLayers() { return layers_; }
    const SortingLayers& sortingLayers() const { return layers_; }
    PictureLibrary& pictures() { return pictures_; }

    void setSink(Sink sink) { sink_ = std::move(sink); }
    void onRender(World& world) override;

    // Builds and sorts a list now (onRender does this and hands it on).
    void build(World& world, RenderList& out) const;
    // The list built at the last step 7.
    const RenderList& lastList() const { return list_; }

    // World to screen pixels through the main camera (or, with none, a camera at the origin
    // 10 units high); screen pixels per reference-canvas pixel (height matched to 720).
    static Affine worldToScreen(World& world);
    static float overlayScale(const World& world);

private:
    // A renderable component with its object and the object's place in the scene, and a weak
    // reference to the object made once, for the items it draws (copying one costs less than
    // making one from the object every frame).
    struct Drawer {
        SceneObject* object;
        const Component* component;
        const Renderable* renderable;
        uint64_t place;
        std::weak_ptr<const SceneObject> ref;
    };

    // Collects one drawer's items into the context's list; false when they are under
    // different keys.
    bool collect(RenderContext& ctx, const Drawer& drawer, size_t index) const;

    SortingLayers layers_;
    mutable SceneList<Drawer> renderables_;
    // The drawers' order, kept while the list of drawers stays (the scene's shape), and the
    // items' order it gives this frame.
    mutable KeptDrawOrder order_;
    mutable uint64_t orderStructure_ = UINT64_MAX;
    mutable bool oneKeyEach_ = true;
    struct ItemRange {
        uint32_t first = 0, end = 0;
    };
    mutable std::vector<ItemRange> ranges_;  // each drawer's items this frame
    mutable std::vector<uint32_t> itemOrder_;
    PictureLibrary pictures_;
    RenderList list_;
    Sink sink_;
};

// Registers SpriteRenderer and adds the RenderSystem, with the sorting layers of
// "settings/sorting_layers.json" (a bad file is logged and leaves only "Default").
void installRendering(World& world);

}  // namespace tn
