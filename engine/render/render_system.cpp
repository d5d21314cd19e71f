/*
 * Builds a frame by finding the renderable components, letting the active ones add their items,
 * stamping those items and sorting them. onRender does this into the system's own list and hands
 * it to the sink if one is set; build can also fill a caller's list.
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
    // A screen 1080 pixels high gives 1.5; the width plays no part.
    return static_cast<float>(world.screen().height) / kReferenceHeight;
}

void RenderSystem::build(World& world, RenderList& out) const {
    out.clear();
    out.width = world.screen().width;
    out.height = world.screen().height;
    const Camera* camera = Camera::main(world);
    out.clearColor = camera ? camera->background : Color{0.f, 0.f, 0.f, 1.f};
    RenderContext ctx{world, worldToScreen(world), overlayScale(world), out};
    const auto& drawers =
        renderables_.entries(world, [](SceneObject& o, uint64_t place, auto& found) {
            for (const auto& c : o.components())
                if (const auto* r = c->as<Renderable>()) found.push_back({&o, c.get(), r, place});
        });
    for (const Drawer& d : drawers) {
        // Checked for each build, since the entries gathered above include inactive objects and
        // disabled components.
        if (!d.object->activeInScene() || !d.component->enabled()) continue;
        // Remembers where this renderable's items begin, as collect may add none or several, and
        // they all take the same place.
        const size_t first = out.items().size();
        d.renderable->collect(ctx);
        for (size_t i = first; i < out.items().size(); ++i) {
            DrawItem& item = out.items()[i];
            item.key.sequence = d.place;
            if (item.source) item.sourceRef = item.source->weak_from_this();
        }
    }
    // Must follow the loop, because the sequence is the last tie-breaker in the sort key.
    out.sort();
}

void RenderSystem::onRender(World& world) {
    build(world, list_);
    if (sink_) sink_(list_);
}

void installRendering(World& world) {
    // The system has to exist before sorting layer fields are read, as their codec looks it up in
    // the world and fails without it.
    RenderSystem& render = world.addSystem<RenderSystem>(world);
    std::vector<std::string> names = render.sortingLayers().names();
    SettingsFile file(world.resources(), "settings/sorting_layers.json");
    file.names("layers", names, "Default", false);
    for (const std::string& error : file.finish())
        world.log().error(error);
    render.sortingLayers().set(std::move(names));
    world.types().add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace tn
