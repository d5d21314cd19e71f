#include "engine/render/render_system.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace tn {
namespace {

constexpr float kReferenceHeight = 720.f;
constexpr const char* kLayersFile = "settings/sorting_layers.json";

}  // namespace

RenderSystem::RenderSystem(World& world) : pictures_(world.resources()) {}

Affine RenderSystem::worldToScreen(World& world) {
    // The same view the pointer router hits through, so what is hit is what is drawn.
    return mainWorldToScreen(world);
}

float RenderSystem::overlayScale(const World& world) {
    return static_cast<float>(world.screen().height) / kReferenceHeight;
}

void RenderSystem::build(World& world, RenderList& out) const {
    out.clear();
    out.width = world.screen().width;
    out.height = world.screen().height;
    const Camera* camera = Camera::main(world);
    out.clearColor = camera ? camera->background : Color{0.f, 0.f, 0.f, 1.f};
    std::unordered_map<const SceneObject*, uint64_t> hierarchyOrder;
    uint64_t next = 0;
    world.forEachObject([&](SceneObject& o) { hierarchyOrder.emplace(&o, ++next); });

    RenderContext ctx{world, worldToScreen(world), overlayScale(world), out};
    for (Renderable* r : world.findComponents<Renderable>()) {
        if (const auto* c = dynamic_cast<const Component*>(r); c && !c->enabled()) continue;
        const size_t first = out.items().size();
        r->collect(ctx);
        for (size_t i = first; i < out.items().size(); ++i) {
            DrawItem& item = out.items()[i];
            if (!item.source) continue;
            item.sourceRef = item.source->weak_from_this();
            if (item.sequence == 0) {
                const auto at = hierarchyOrder.find(item.source);
                item.sequence = at != hierarchyOrder.end() ? at->second : next + 1;
            }
        }
    }
    out.sort();
}

void RenderSystem::onRender(World& world) {
    build(world, list_);
    if (sink_) sink_(list_);
}

bool loadSortingLayers(World& world, SortingLayers& layers, std::string& error) {
    Resources& res = world.resources();
    if (!res.exists(kLayersFile)) return true;
    const nlohmann::json* doc = res.load(kLayersFile, error);
    if (!doc) return false;
    const auto list = doc->is_object() ? doc->find("layers") : doc->end();
    const auto fail = [&](const std::string& why) {
        error = std::string(kLayersFile) + ": " + why;
        return false;
    };
    if (!doc->is_object() || list == doc->end() || !list->is_array() || list->empty())
        return fail("expected {\"layers\": [\"Default\", ...]}");
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& n = (*list)[i];
        if (!n.is_string() || n.get<std::string>().empty())
            return fail("layer " + std::to_string(i) + ": expected a name");
        const std::string name = n.get<std::string>();
        for (const std::string& seen : names)
            if (seen == name) return fail("layer '" + name + "' is listed twice");
        names.push_back(name);
    }
    bool hasDefault = false;
    for (const std::string& n : names)
        hasDefault = hasDefault || n == "Default";
    if (!hasDefault) return fail("the layer 'Default' is missing (renderers start on it)");
    layers.set(std::move(names));
    return true;
}

void installRendering(World& world) {
    RenderSystem& render = world.addSystem<RenderSystem>(world);
    std::string error;
    if (!loadSortingLayers(world, render.sortingLayers(), error)) world.log().error(error);
    world.types().add<SpriteRenderer>("SpriteRenderer");
    world.types().add<ParticleSystem>("ParticleSystem");
}

}  // namespace tn
