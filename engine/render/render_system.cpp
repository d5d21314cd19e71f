/*
 * Turns the scene's enabled renderables into one ordered draw list per frame. build gathers the
 * drawers in scene order, and collect appends a drawer's items, recording their range and key.
 * While the items of each drawer share one key, whole drawers are ordered; otherwise the items are
 * sorted singly. build is const but works in mutable members that carry the order and the chosen
 * mode to the next call, so calls on one system must not overlap.
 */
#include "engine/render/render_system.h"

#include "engine/core/component.h"
#include "engine/core/settings_file.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace tn {
namespace {

constexpr float kReferenceHeight = 720.f;

}  // namespace

RenderSystem::RenderSystem(World& world) : pictures_(world.resources()) {}

Affine RenderSystem::worldToScreen(World& world) {
    // The same view the pointer router hits through, so what is hit is what is drawn.
    return mainWorldToScreen(world);
}

float RenderSystem::overlayScale(const World& world) {
    // Only the height counts: a screen 1440 pixels high gives 2, whatever its width.
    return static_cast<float>(world.screen().height) / kReferenceHeight;
}

void RenderSystem::build(World& world, RenderList& out) const {
    out.clear();
    out.width = world.screen().width;
    out.height = world.screen().height;
    const Camera* camera = Camera::main(world);
    out.clearColor = camera ? camera->background : Color{0.f, 0.f, 0.f, 1.f};
    RenderContext ctx{world, worldToScreen(world), overlayScale(world), out};
    const bool sameDrawers = orderStructure_ == world.structureVersion();
    // An object with two renderable components yields two drawers with the same place.
    const auto& drawers =
        renderables_.entries(world, [](SceneObject& o, uint64_t place, auto& found) {
            for (const auto& c : o.components())
                if (const auto* r = c->as<Renderable>())
                    found.push_back({&o, c.get(), r, place, o.weak_from_this()});
        });
    // order_ knows drawers by their index in this list, so its contents mean nothing once the list
    // changes. The reset also gives the one-key path another try.
    if (!sameDrawers || order_.size() != drawers.size()) {
        order_.reset(drawers.size());
        orderStructure_ = world.structureVersion();
        oneKeyEach_ = true;
    }
    ranges_.resize(drawers.size());
    // collect stands to the left of && so that it still runs for the remaining drawers after one
    // has returned false.
    if (oneKeyEach_) {
        // Collected in last frame's order: when no drawer's key changed, that is this frame's.
        for (const uint32_t d : order_.order())
            oneKeyEach_ = collect(ctx, drawers[d], d) && oneKeyEach_;
        if (oneKeyEach_) {
            if (!order_.changed()) return;
            // Expands the drawer order into item indices: if drawer 0 holds items 0 and 1, drawer
            // 1 holds item 2, and drawer 1 now sorts first, the result is 2, 0, 1.
            itemOrder_.clear();
            for (const uint32_t d : order_.sorted())
                for (uint32_t i = ranges_[d].first; i < ranges_[d].end; ++i)
                    itemOrder_.push_back(i);
            out.arrange(itemOrder_);
            return;
        }
        // The second pass collects everything again, so without this each item would be drawn
        // twice.
        out.clear();
    }
    // A drawer drew items under different keys: until the scene's shape changes the items are
    // collected in scene order and sorted one by one.
    for (size_t d = 0; d < drawers.size(); ++d)
        collect(ctx, drawers[d], d);
    out.sort();
}

bool RenderSystem::collect(RenderContext& ctx, const Drawer& drawer, size_t index) const {
    // Emptied first, so a drawer that adds nothing this frame does not bring last frame's indices
    // into itemOrder_.
    ranges_[index] = {};
    if (!drawer.object->activeInScene() || !drawer.component->enabled()) return true;
    std::vector<DrawItem>& items = ctx.list.items();
    const size_t first = items.size();
    drawer.renderable->collect(ctx);
    const size_t end = items.size();
    bool oneKey = true;
    for (size_t i = first; i < end; ++i) {
        DrawItem& item = items[i];
        item.key.sequence = drawer.place;
        if (item.source == drawer.object)
            item.sourceRef = drawer.ref;
        else if (item.source)
            item.sourceRef = item.source->weak_from_this();
        if (i > first && !sameDrawOrder(item.key, items[first].key)) oneKey = false;
    }
    if (end == first) return true;
    // The first item's key stands for the whole drawer, which holds only when this returns true;
    // on false, build drops the result and sorts by item.
    order_.setKey(index, items[first].key);
    ranges_[index] = {static_cast<uint32_t>(first), static_cast<uint32_t>(end)};
    return oneKey;
}

void RenderSystem::onRender(World& world) {
    build(world, list_);
    if (sink_) sink_(list_);
}

void installRendering(World& world) {
    RenderSystem& render = world.addSystem<RenderSystem>(world);
    std::vector<std::string> names = render.sortingLayers().names();
    SettingsFile file(world.resources(), "settings/sorting_layers.json");
    file.names("layers", names, "Default", false);
    // Errors are logged and installation goes on, so SpriteRenderer is registered even after a bad
    // file.
    for (const std::string& error : file.finish())
        world.log().error(error);
    render.sortingLayers().set(std::move(names));
    world.types().add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace tn
