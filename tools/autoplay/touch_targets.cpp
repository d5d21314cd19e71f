#include "tools/autoplay/touch_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item.h"

namespace tn::autoplay {

namespace {

constexpr float kFingertipCss = 44.f;  // the accessibility guidelines' touch target

bool within(const SceneObject* hit, const SceneObject& subject) {
    for (const SceneObject* o = hit; o; o = o->parent())
        if (o == &subject) return true;
    return false;
}

// How far from `from` along `step` a touch still takes the subject, in whole pixels. The walk
// strides two CSS pixels at a time and goes back pixel by pixel over the last stride: a gap in a
// target that narrow is none a finger could find.
float reach(InputSystem& input, const SceneObject& subject, Vec2 from, Vec2 step, float limit,
            float stride) {
    const auto takes = [&](float d) {
        return within(input.hitAt(from + step * d, PointerKind::Touch), subject);
    };
    float d = 0.f;
    while (d + stride <= limit && takes(d + stride))
        d += stride;
    while (d < limit && takes(d + 1.f))
        d += 1.f;
    return d;
}

void measure(World& world, const SceneObject& subject, Vec2 centre, int room,
             std::vector<TouchTarget>& out) {
    InputSystem& input = *world.system<InputSystem>();
    const float css = world.pixelsPerCssPixel();
    TouchTarget t{room, subject.name(), 0.f, 0.f, &subject};
    // A finger finds only the part of a thing on the screen: the walk stops at the last whole
    // pixel inside it, and a thing whose middle is off the screen gives none.
    const float right = static_cast<float>(world.screen().width) - 1.f;
    const float top = static_cast<float>(world.screen().height) - 1.f;
    const bool onScreen =
        centre.x >= 0.f && centre.y >= 0.f && centre.x <= right && centre.y <= top;
    if (onScreen && within(input.hitAt(centre, PointerKind::Touch), subject)) {
        const float limit = 200.f * css;
        const float stride = std::max(1.f, std::floor(2.f * css));
        const auto walk = [&](Vec2 step, float edge) {
            return reach(input, subject, centre, step, std::min(limit, std::floor(edge)), stride);
        };
        t.width = (1.f + walk({1, 0}, right - centre.x) + walk({-1, 0}, centre.x)) / css;
        t.height = (1.f + walk({0, 1}, top - centre.y) + walk({0, -1}, centre.y)) / css;
    }
    out.push_back(t);
}

Vec2 colliderCentre(World& world, const Collider2D& c) {
    const Vec2 w = c.worldCentre();
    const Vec3 s = Camera::main(world)->worldToScreen({w.x, w.y, 0.f});
    return {s.x, s.y};
}

}  // namespace

TouchTarget measureTouchTarget(World& world, const SceneObject& subject, int room) {
    std::vector<TouchTarget> out;
    const Collider2D* c = subject.get<Collider2D>();
    if (c && world.system<InputSystem>() && Camera::main(world))
        measure(world, subject, colliderCentre(world, *c), room, out);
    return out.empty() ? TouchTarget{room, subject.name(), 0.f, 0.f, &subject} : out.front();
}

std::vector<TouchTarget> measureTouchTargets(World& world, int room) {
    std::vector<TouchTarget> out;
    if (!world.system<InputSystem>() || !Camera::main(world)) return out;
    for (Item* item : world.findComponents<Item>()) {
        const SceneObject& o = item->object();
        const Collider2D* c = o.get<Collider2D>();
        if (!item->enabledInScene() || item->pointerEvents() == 0 || item->taskCompleted() ||
            o.name().rfind("HLP_", 0) == 0 || !c || !c->enabled())
            continue;
        measure(world, o, colliderCentre(world, *c), room, out);
    }
    for (CleaningTool* tool : world.findComponents<CleaningTool>()) {
        const Collider2D* c = tool->object().get<Collider2D>();
        if (!tool->enabledInScene() || !c || !c->enabled()) continue;
        measure(world, tool->object(), colliderCentre(world, *c), room, out);
    }
    // The buttons on the screen now: a menu folded away or a pop-up's buttons under its veil
    // wait for later.
    InputSystem& input = *world.system<InputSystem>();
    for (Button* button : world.findComponents<Button>()) {
        const Vec2 at = screenPosition(button->object());
        if (!button->isInteractable() || !within(input.hitAt(at), button->object())) continue;
        measure(world, button->object(), at, room, out);
    }
    return out;
}

std::string touchTargetSummary(const std::vector<TouchTarget>& targets, float mmPerCssPixel,
                               const std::string& screen) {
    if (targets.empty()) return "touch targets on a " + screen + ": none measured";
    const float slack = 0.5f;  // the walk goes in whole screen pixels
    const auto side = [](const TouchTarget& t) { return std::min(t.width, t.height); };
    const long large = std::count_if(targets.begin(), targets.end(), [&](const TouchTarget& t) {
        return side(t) + slack >= kFingertipCss;
    });
    const TouchTarget& smallest = *std::min_element(
        targets.begin(), targets.end(),
        [&](const TouchTarget& a, const TouchTarget& b) { return side(a) < side(b); });
    char line[512];
    std::snprintf(line, sizeof line,
                  "touch targets on a %s: %ld of %zu at least 44x44 CSS px (%.1f %%); the "
                  "smallest room %d's %s, %.0fx%.0f CSS px (%.1f mm)",
                  screen.c_str(), large, targets.size(),
                  100.0 * static_cast<double>(large) / static_cast<double>(targets.size()),
                  smallest.room, smallest.name.c_str(), smallest.width, smallest.height,
                  side(smallest) * mmPerCssPixel);
    return line;
}

}  // namespace tn::autoplay
