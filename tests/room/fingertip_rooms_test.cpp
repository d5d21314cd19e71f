// Every room at its start on a 6.1-inch phone's browser (915x412 CSS pixels, three screen
// pixels to a CSS pixel): a finger that lands 20 CSS pixels off a thing or a tool, on its side
// away from everything else a finger could take, still picks it up.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/quad.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "room/room_scene_fixture.h"
#include "tools/autoplay/touch_targets.h"

namespace tn::test {
namespace {

constexpr float kPixelsPerCss = 3.f;
constexpr float kOffCss = 20.f;

HeadlessOptions phoneOptions() {
    HeadlessOptions o = roomSceneOptions();
    o.screen = {2745, 1236};
    o.pixelsPerCssPixel = kPixelsPerCss;
    return o;
}

// Something on the screen a finger could take: it or a parent answers pointer events.
bool takesTouches(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (c->enabledInScene() && c->pointerEvents() != 0) return true;
    return false;
}

// A collider as the camera shows it, in screen pixels.
struct ScreenShape {
    const SceneObject* object = nullptr;
    std::array<Vec2, 4> corners{};  // a box
    Vec2 centre;
    float radius = -1.f;  // a circle when 0 or more
    float distance(Vec2 p) const {
        if (radius >= 0.f) return std::max(0.f, tn::distance(centre, p) - radius);
        return distanceToQuad(corners, p);
    }
    // The point of the shape farthest along the unit direction.
    Vec2 support(Vec2 dir) const {
        if (radius >= 0.f) return centre + dir * radius;
        Vec2 best = corners[0];
        for (const Vec2 c : corners)
            if (c.x * dir.x + c.y * dir.y > best.x * dir.x + best.y * dir.y + 1e-3f) best = c;
        // A side faced square on: its middle.
        Vec2 sum{0.f, 0.f};
        int n = 0;
        for (const Vec2 c : corners)
            if (std::fabs((c.x - best.x) * dir.x + (c.y - best.y) * dir.y) < 1e-3f) {
                sum = sum + c;
                ++n;
            }
        return sum * (1.f / static_cast<float>(n));
    }
};

class FingertipRoomsTest : public RoomSceneTest, public ::testing::WithParamInterface<int> {
protected:
    FingertipRoomsTest() : RoomSceneTest(phoneOptions()) { input.setKind(PointerKind::Touch); }

    Vec2 toScreen(Vec3 w) {
        const Vec3 s = Camera::main(world())->worldToScreen(w);
        return {s.x, s.y};
    }

    ScreenShape shapeOf(const Collider2D& c) {
        ScreenShape s;
        s.object = &c.object();
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
            const std::array<Vec2, 4> w = box->worldCorners();
            for (size_t i = 0; i < 4; ++i)
                s.corners[i] = toScreen({w[i].x, w[i].y, 0.f});
            s.centre = (s.corners[0] + s.corners[2]) * 0.5f;
        } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
            const Vec2 centre = c.worldCentre();
            s.centre = toScreen({centre.x, centre.y, 0.f});
            s.radius =
                tn::distance(s.centre, toScreen({centre.x + circle->worldRadius(), centre.y, 0.f}));
        }
        return s;
    }

    // How near the point comes to anything else a finger could take, in screen pixels.
    float clearance(Vec2 p, const SceneObject& subject) {
        float nearest = std::numeric_limits<float>::infinity();
        for (Collider2D* c : world().findComponents<Collider2D>()) {
            SceneObject& o = c->object();
            if (&o == &subject || !c->enabled() || !o.activeInScene() || !takesTouches(o)) continue;
            nearest = std::min(nearest, shapeOf(*c).distance(p));
        }
        for (Graphic* g : world().findComponents<Graphic>()) {
            const SceneObject& o = g->object();
            if (!g->raycastTarget || !g->visible() || !o.activeInScene() || !takesTouches(o))
                continue;
            nearest = std::min(nearest, g->screenDistance(p));
        }
        return nearest;
    }

    // 20 CSS pixels off the shape, on the side where nothing else lies near; on the screen.
    struct Spot {
        Vec2 at;
        Vec2 dir;
        float clearance = -1.f;
    };
    Spot spotBeside(const ScreenShape& shape) {
        const float off = kOffCss * kPixelsPerCss;
        const float d = std::sqrt(0.5f);
        const std::array<Vec2, 8> dirs{
            {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, d}, {d, -d}, {-d, -d}}};
        const ScreenSize screen = world().screen();
        Spot best;
        for (const Vec2 dir : dirs) {
            const Vec2 p = shape.support(dir) + dir * off;
            if (p.x < 1.f || p.y < 1.f || p.x > static_cast<float>(screen.width) - 1.f ||
                p.y > static_cast<float>(screen.height) - 1.f)
                continue;
            const float c = clearance(p, *shape.object);
            if (c > best.clearance) best = {p, dir, c};
        }
        return best;
    }

    float dragBeyondThreshold() { return world().system<InputSystem>()->dragThreshold() + 6.f; }

    // Presses beside the thing, moves a little farther out, and says whether it follows.
    bool picksUp(const Spot& spot, const std::function<bool()>& held) {
        input.press(spot.at);
        input.move(spot.at + spot.dir * dragBeyondThreshold());
        backend.stepFrames(1);
        const bool took = held();
        input.move(spot.at);
        input.release();
        // Whatever the finger took flies home before the next touch.
        backend.stepFrames(2);
        EXPECT_TRUE(waitFor([this] {
            for (const Item* i : world().findComponents<Item>())
                if (i->dragging() || i->movingBack()) return false;
            return CleaningTool::activeToolNo == 0;
        }));
        return took;
    }
};

// Where another thing lies nearer than 20 CSS pixels on every side, the finger there takes the
// nearer one, as it should: those are left out here and named in the test's "crowded" property.
TEST_P(FingertipRoomsTest, ATouchBesideEveryThingAndToolPicksItUp) {
    GameData::TutorialShown = 1;
    enterAndPlay(GetParam());
    const float off = kOffCss * kPixelsPerCss;
    int checked = 0;
    std::string crowded;
    for (Item* item : openItems()) {
        if (item->pointerEvents() == 0) continue;  // dirt: its tool takes the touch
        const Spot spot = spotBeside(shapeOf(*item->object().get<Collider2D>()));
        const std::string name = item->object().name();
        SCOPED_TRACE(name + " touched at " + std::to_string(spot.at.x) + ", " +
                     std::to_string(spot.at.y));
        ASSERT_GE(spot.clearance, 0.f) << "no spot on the screen beside it";
        if (spot.clearance < off + 1.f) {
            crowded += (crowded.empty() ? "" : " ") + name;
            continue;
        }
        const bool carried = item->itemActionType == ItemActionType::move ||
                             item->itemActionType == ItemActionType::moveAndChangeSprite ||
                             item->itemActionType == ItemActionType::dispose;
        if (carried) {
            EXPECT_TRUE(picksUp(spot, [item] { return item->dragging(); }));
        } else if (item->DepnedentItemsList.empty()) {
            input.tap(spot.at);
            EXPECT_TRUE(waitFor([item] { return item->taskCompleted(); }, 1.f));
        } else {
            // A holder answers only once what it waits for is inside: what the finger takes.
            EXPECT_EQ(world().system<InputSystem>()->hitAt(spot.at, PointerKind::Touch),
                      &item->object());
        }
        ++checked;
    }
    for (int no = 1; no <= 3; ++no) {
        SceneObject* bay = world().find("ToolBar/Bay" + std::to_string(no) + "/Tool0" +
                                        std::to_string(no) + "Mask");
        if (!bay || !bay->activeInScene() || bay->childCount() == 0) continue;
        const Collider2D* collider = bay->child(0)->get<Collider2D>();
        if (!collider || !collider->enabled()) continue;
        const Spot spot = spotBeside(shapeOf(*collider));
        SCOPED_TRACE("tool " + std::to_string(no));
        ASSERT_GE(spot.clearance, off + 1.f) << "something else lies near the tool";
        EXPECT_TRUE(picksUp(spot, [no] { return CleaningTool::activeToolNo == no; }));
        ++checked;
    }
    RecordProperty("crowded", crowded);
    EXPECT_GT(checked, 0);
}

// Dirt takes no taps or drags of its own (its tool wipes it): a finger beside a mark never takes
// the mark, whatever else lies near.
TEST_F(FingertipRoomsTest, AFingerBesideDirtNeverTakesTheDirt) {
    GameData::TutorialShown = 1;
    enterAndPlay(1);
    InputSystem& in = *world().system<InputSystem>();
    int marks = 0;
    for (Item* mark : openItems()) {
        if (mark->itemActionType != ItemActionType::clean) continue;
        ++marks;
        const ScreenShape shape = shapeOf(*mark->object().get<Collider2D>());
        for (const Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
            const Vec2 at = shape.support(dir) + dir * (10.f * kPixelsPerCss);
            EXPECT_NE(in.hitAt(at, PointerKind::Touch), &mark->object()) << mark->object().name();
        }
    }
    EXPECT_GT(marks, 0);
}

// What make web-budgets reports: each target measured through the finger's routing, so the
// tolerance widens it and a neighbour narrows it.
TEST_F(FingertipRoomsTest, TouchTargetsAreMeasuredAsAFingerTakesThem) {
    GameData::TutorialShown = 1;
    enterAndPlay(1);
    const auto find = [](const std::vector<autoplay::TouchTarget>& all, const std::string& name) {
        for (const autoplay::TouchTarget& t : all)
            if (t.name == name) return t;
        return autoplay::TouchTarget{};
    };
    const auto targets = autoplay::measureTouchTargets(world(), 1);
    EXPECT_GT(targets.size(), 20u);
    for (const autoplay::TouchTarget& t : targets)
        EXPECT_GT(std::min(t.width, t.height), 0.f) << t.name;
    const autoplay::TouchTarget pause = find(targets, "ButtonPause");
    EXPECT_GE(std::min(pause.width, pause.height), 44.f);
    world().system<InputSystem>()->setTouchTolerance(0.f);
    const autoplay::TouchTarget exact =
        find(autoplay::measureTouchTargets(world(), 1), "ButtonPause");
    EXPECT_GT(pause.width, exact.width + 4.f) << "the tolerance widens it, up to the hint and menu";
}

INSTANTIATE_TEST_SUITE_P(Rooms, FingertipRoomsTest, ::testing::Range(1, 9),
                         [](const auto& info) { return "room" + std::to_string(info.param); });

}  // namespace
}  // namespace tn::test
