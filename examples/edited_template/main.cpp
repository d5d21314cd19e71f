// A template whose children are edited: two signs made from one template file. The first is
// the template as it is; the second, in the scene file, edits the template's children (a
// colour, a child switched on, a new child) without a copy of the template.

#include <cstdio>

#include "backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace {

// "plain" or "edited" and what the sign's children are like.
bool describeSign(const tn::SceneObject& sign) {
    const tn::SceneObject* title = sign.findChild("Title");
    const tn::SceneObject* badge = sign.findChild("Badge");
    if (!title || !badge) return false;
    const tn::Color c = title->get<tn::SpriteRenderer>()->color;
    std::printf("%s: title colour %g %g %g, badge %s, %zu children\n", sign.name().c_str(), c.r,
                c.g, c.b, badge->activeFlag() ? "shown" : "hidden", sign.childCount());
    return true;
}

}  // namespace

int main() {
    tn::HeadlessOptions options;
    options.assetDir = EDITED_TEMPLATE_ASSETS;
    tn::HeadlessBackend backend(options);
    tn::World& world = backend.world();
    if (!world.loadSceneNow("Signs")) return 1;  // a wrong path in an edit is an error here
    backend.stepFrames(1);

    const tn::SceneObject& plain = *world.find("PlainSign");
    const tn::SceneObject& edited = *world.find("EditedSign");
    if (!describeSign(plain) || !describeSign(edited)) return 1;
    const bool right =
        plain.findChild("Title")->get<tn::SpriteRenderer>()->color == tn::Color::white() &&
        !plain.findChild("Badge")->activeFlag() && plain.childCount() == 2 &&
        edited.findChild("Title")->get<tn::SpriteRenderer>()->color == tn::Color{1, 0, 0, 1} &&
        edited.findChild("Badge")->activeFlag() && edited.findChild("Badge/Ribbon") != nullptr;
    return right ? 0 : 1;
}
