#pragma once
// A headless game with the interface test scenes, and a receiver of button clicks that writes
// what it got to the log.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "support/headless_fixture.h"

namespace tn::test {

class ClickProbe : public Component {
public:
    static void describe(ClassBuilder<ClickProbe>& c) {
        c.message("Ping", &ClickProbe::Ping)
            .message("SetLevel", &ClickProbe::SetLevel)
            .message("Show", &ClickProbe::Show);
    }
    void Ping() { world().log().info("click ping"); }
    void SetLevel(int32_t level) { world().log().info("click level " + std::to_string(level)); }
    void Show(std::string name) { world().log().info("click show " + name); }
};

inline HeadlessOptions uiOptions(ScreenSize screen = {1280, 720}) {
    HeadlessOptions o = testOptions(testData("ui"));
    o.screen = screen;
    return o;
}

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(ScreenSize screen = {1280, 720}) : backend(uiOptions(screen)) {
        world().types().add<ClickProbe>("ClickProbe");
    }
    World& world() { return backend.world(); }
    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world().loadSceneNow(scene, &error)) << error;
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Collects what `c` draws, the way the render system does.
    template <class C>
    std::vector<DrawItem> drawn(const C& c) {
        RenderList list;
        RenderContext ctx{world(), RenderSystem::worldToScreen(world()),
                          RenderSystem::overlayScale(world()), list};
        c.collect(ctx);
        return list.items();
    }

    HeadlessBackend backend;
};

// The screen box of an item: its corners through the item's transform.
struct ScreenBox {
    Vec2 min, max;
};
inline ScreenBox screenBox(const DrawItem& item) {
    const Vec3 a = item.transform.apply({-item.size.x / 2, -item.size.y / 2, 0});
    const Vec3 b = item.transform.apply({item.size.x / 2, item.size.y / 2, 0});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace tn::test
