// Pointer routing: scripted touches through the input system to the pointer hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/scripted_input.h"
#include "engine/input/input_system.h"
#include "input/pointer_probe.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Screen points of the Routing scene (1280x720, 72 pixels per world unit, origin at 640, 360).
constexpr Vec2 kTable{640, 360};
// The points lie whole world units from the origin: (712 - 640) / 72 = 1 puts the cup one unit to
// the right of the table, and (352 - 640) / 72 = -4 with (576 - 360) / 72 = 3 puts the button at
// (-4, 3). Another screen size or camera scale would move them all.
constexpr Vec2 kCup{712, 360};
constexpr Vec2 kButton{352, 576};
constexpr Vec2 kShelf{928, 216};
constexpr Vec2 kStack{928, 576};
constexpr Vec2 kPile{352, 144};
constexpr Vec2 kSwitch{640, 576};
// About (-7.5, -3.6) in world units. It has to stay clear of the scene's active colliders, because
// the tests use it as the place where a tap, hover or drag end finds nothing.
constexpr Vec2 kEmpty{100, 100};

// Reports `object` for every point inside `rect` (x0, y0, x1, y1), as an overlay canvas would.
class FakeCanvas : public PointerRaycaster {
public:
    // The object is borrowed, not owned, and the corners are not sorted: with x0 > x1 or y0 > y1
    // no point would ever be inside.
    FakeCanvas(SceneObject* object, float x0, float y0, float x1, float y1)
        : object_(object), x0_(x0), y0_(y0), x1_(x1), y1_(y1) {}
    // Appends to the list and never clears it, so hits already gathered there survive. The edges
    // count as inside. Setting only the space to 1 is enough to rank this hit above the table's
    // collider, which the interface test relies on.
    void raycast(World&, Vec2 p, std::vector<PointerHit>& hits) override {
        if (p.x >= x0_ && p.x <= x1_ && p.y >= y0_ && p.y <= y1_)
            hits.push_back({object_, DrawOrder{.space = 1}});
    }
    // Answers only for its own object, with the middle of the rectangle; nullopt leaves other
    // objects to be placed some other way. For 600, 300, 700, 400 the result is (650, 350).
    std::optional<Vec2> screenPosition(World&, const SceneObject& o) override {
        if (&o != object_) return std::nullopt;
        return Vec2{(x0_ + x1_) / 2, (y0_ + y1_) / 2};
    }

private:
    SceneObject* object_;
    float x0_, y0_, x1_, y1_;
};

class RoutingTest : public ::testing::Test {
protected:
    // The probe type is registered before the scene loads, so that the scene's objects can be
    // given probes. The final take() throws away whatever was logged on the way, and each test
    // starts with an empty list.
    RoutingTest() : backend(testOptions(testData("input"))), touch(backend, 0) {
        registerPointerProbe(world());
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Routing", &error)) << error;
        log.take();
    }
    World& world() { return backend.world(); }
    InputSystem& input() { return *world().system<InputSystem>(); }
    // Log lines since the last call.
    std::vector<std::string> events() { return log.take(); }

    // Declaration order matters: the touch is built on the backend and the log capture calls
    // world(), which goes through the backend too. The backend must therefore come first, and it
    // is destroyed last.
    HeadlessBackend backend;
    ScriptedInput touch;
    LogCapture log{world()};
};

TEST_F(RoutingTest, TapReachesTheNearestHandlerUpThePartsOfTheHit) {
    touch.tap(kTable);
    EXPECT_THAT(events(), ElementsAre("table:down", "table:up", "table:tap"));
    touch.tap(kCup);  // the cup handles nothing itself: its parent gets the events
    EXPECT_THAT(events(), ElementsAre("table:down", "table:up", "table:tap"));
    touch.tap(kEmpty);
    EXPECT_THAT(events(), IsEmpty()) << "a released pointer is forgotten: no exit after it lifts";
    // Moving without a press makes a hover. The cup passes it up to the table just as it does a
    // tap, so leaving for the empty point sends the exit to the table. Entering logs nothing.
    touch.move(kCup);  // a hovering mouse
    touch.move(kEmpty);
    EXPECT_THAT(events(), ElementsAre("table:exit")) << "the pointer left the table";
}

TEST_F(RoutingTest, DragBeginsAtTheThresholdFromDataAndCancelsTheTap) {
    EXPECT_EQ(input().dragThreshold(), 12.f) << "settings/input.json of the test data";
    touch.press(kTable);
    // 11 pixels is one short of the threshold of 12, so the press stays a possible tap and nothing
    // is sent.
    touch.move({kTable.x + 11, kTable.y});
    EXPECT_THAT(events(), ElementsAre("table:down"));
    // Exactly 12 pixels from the press point, so reaching the threshold is enough. The move that
    // starts the drag also delivers the first drag event, and from here on the release ends in
    // endDrag instead of a tap.
    touch.move({kTable.x, kTable.y + 12});
    EXPECT_THAT(events(), ElementsAre("table:beginDrag", "table:drag"));
    touch.move({kTable.x + 50, kTable.y + 12});
    EXPECT_THAT(events(), ElementsAre("table:drag"));
    const PointerEvent last = world().find("Table")->get<PointerProbe>()->lastDrag;
    EXPECT_EQ(last.pressPosition, kTable);
    EXPECT_EQ(last.position, (Vec2{kTable.x + 50, kTable.y + 12}));
    // The delta counts from the previous move, not from the press: (50, 12) less (0, 12) gives
    // (50, 0), while pressPosition stays at the table throughout.
    EXPECT_EQ(last.delta, (Vec2{50, 0}));
    touch.release();
    EXPECT_THAT(events(), ElementsAre("table:up", "table:endDrag"));
}

TEST_F(RoutingTest, DragEventsStayWithTheObjectPressedWhereverThePointerGoes) {
    // The shelf's probe reports only drags, so no down or up shows in the log. The last argument
    // is the number of moves: three give three drag events, the first of them right behind
    // beginDrag.
    touch.drag(kShelf, kEmpty, 3);
    EXPECT_THAT(events(), ElementsAre("shelf:beginDrag", "shelf:drag", "shelf:drag", "shelf:drag",
                                      "shelf:endDrag"));
    touch.drag(kShelf, kTable, 2);  // ends over the table, which gets nothing but a hover
    EXPECT_THAT(events(),
                ElementsAre("shelf:beginDrag", "shelf:drag", "shelf:drag", "shelf:endDrag"));
}

TEST_F(RoutingTest, UpGoesToThePressedObjectAndLeavingItSendsExit) {
    touch.press(kButton);
    touch.move(kEmpty);
    EXPECT_THAT(events(), ElementsAre("button:down", "button:exit"));
    // The table is now under the held pointer but hears nothing, neither on the move nor on the
    // release, because the press still belongs to the button.
    touch.move(kTable);
    touch.release();
    EXPECT_THAT(events(), ElementsAre("button:up")) << "no tap: released over another object";

    // Out and back in before the release still taps: the press and release are on the button.
    touch.press(kButton);
    touch.move(kEmpty);
    touch.move(kButton);
    touch.release();
    EXPECT_THAT(events(), ElementsAre("button:down", "button:exit", "button:up", "button:tap"));
}

TEST_F(RoutingTest, MovingOnAnObjectWithoutADragReceiverStillTaps) {
    touch.press(kButton);
    // 30 pixels is well past the threshold of 12, yet the point is still on the button. With
    // nobody to receive a drag none begins, so the tap is not cancelled.
    touch.move({kButton.x + 30, kButton.y});
    touch.release();
    EXPECT_THAT(events(), ElementsAre("button:down", "button:up", "button:tap"));
}

TEST_F(RoutingTest, ABlockerWithoutHandlersSwallowsEverythingUnderIt) {
    touch.press(kButton);
    EXPECT_THAT(events(), ElementsAre("button:down"));
    SceneObject* blocker = nullptr;
    // The blocker starts inactive, so it is looked up by walking the objects by name. If several
    // shared the name, the last one visited would be kept.
    world().forEachObject([&](SceneObject& o) {
        if (o.name() == "Blocker") blocker = &o;
    });
    ASSERT_NE(blocker, nullptr);
    blocker->setActive(true);
    // One pixel is far below the drag threshold and keeps the point on the button, so the exit can
    // only come from the blocker that now covers it.
    touch.move({kButton.x + 1, kButton.y});
    EXPECT_THAT(events(), ElementsAre("button:exit")) << "something now lies on top of it";
    touch.release();
    EXPECT_THAT(events(), ElementsAre("button:up")) << "the press ends where it began";

    touch.tap(kTable);
    touch.drag(kShelf, kEmpty, 3);
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(RoutingTest, AColliderSquashedFlatCatchesNoTapOnItsRowOrColumn) {
    SceneObject& button = *world().find("Button");
    const struct {
        Vec3 scale;
        Vec2 elsewhere;  // on the line the squashed box lies along
    } cases[] = {{{1, 0, 1}, {1200, kButton.y}}, {{0, 1, 1}, {kButton.x, 20}}, {{0, 0, 1}, kEmpty}};
    // A zero scale leaves the box without area. Each round taps the button's own centre and then a
    // far point on the line the box has collapsed to, such as (1200, 576) for zero height. Neither
    // may hit, and the normal scale is put back afterwards to show that the collider recovers.
    for (const auto& c : cases) {
        button.setLocalScale(c.scale);
        touch.tap(kButton);
        touch.tap(c.elsewhere);
        EXPECT_THAT(events(), IsEmpty()) << c.scale.x << " x " << c.scale.y;
    }
    button.setLocalScale({1, 1, 1});
    touch.tap(kButton);
    EXPECT_THAT(events(), ElementsAre("button:down", "button:up", "button:tap"));
}

TEST_F(RoutingTest, TheInterfaceLiesAboveTheWorld) {
    SceneObject* panel = world().find("Canvas/Panel");
    // The rectangle contains the table's point (640, 360) but not the button's (352, 576). The
    // first tap therefore goes to the panel and the second passes by the canvas to the world.
    FakeCanvas canvas(panel, 600, 300, 700, 400);  // over the table
    input().addRaycaster(canvas);
    touch.tap(kTable);
    touch.tap(kButton);
    EXPECT_THAT(events(), ElementsAre("ui:down", "ui:up", "ui:tap", "button:down", "button:up",
                                      "button:tap"));
    EXPECT_EQ(touch.screenPositionOf(*panel), (Vec2{650, 350})) << "placed by its raycaster";

    // An interface element that handles nothing swallows the touch: the table stays untouched.
    FakeCanvas shade(world().find("Canvas/Shade"), 0, 0, 1280, 720);
    // The canvases are locals handed over by reference, so each is removed before it goes out of
    // scope.
    input().removeRaycaster(canvas);
    input().addRaycaster(shade);
    touch.tap(kTable);
    EXPECT_THAT(events(), IsEmpty());
    input().removeRaycaster(shade);
    touch.tap(kTable);
    EXPECT_THAT(events(), ElementsAre("table:down", "table:up", "table:tap"));
}

TEST_F(RoutingTest, WithMultiTouchOffOnlyTheFirstPressedPointerCounts) {
    ScriptedInput second(backend, 1);
    input().setMultiTouchEnabled(false);
    touch.press(kTable);
    // Everything the second pointer does while the first is down is dropped, not queued: after the
    // release only its next, new tap is heard.
    second.tap(kButton);
    second.drag(kShelf, kEmpty, 2);
    touch.release();
    EXPECT_THAT(events(), ElementsAre("table:down", "table:up", "table:tap"));
    second.tap(kButton);
    EXPECT_THAT(events(), ElementsAre("button:down", "button:up", "button:tap"))
        << "any pointer once the first is released";

    input().setMultiTouchEnabled(true);
    touch.press(kTable);
    // With multi-touch on, the second pointer's whole tap falls between the first one's down and
    // up, and each pointer keeps its own pressed object.
    second.tap(kButton);
    touch.release();
    EXPECT_THAT(events(), ElementsAre("table:down", "button:down", "button:up", "button:tap",
                                      "table:up", "table:tap"));
}

struct CancelCase {
    const char* name;
    Vec2 press;
    Vec2 cancelAt;  // where the pointer is when the touch is taken away
    // What the cancel alone must log; the events of the press and the move are not part of it.
    std::vector<std::string> events;
};

class CancelledPointer : public RoutingTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledPointer, EndsThePressWithoutATapAndDropsADragWhereItBegan) {
    const CancelCase& c = GetParam();
    touch.press(c.press);
    touch.move(c.cancelAt);
    // Empties the log, so that what follows comes from the cancel. For the press moved off the
    // button this also removes the exit, which is why only the up is left to expect.
    events();
    touch.cancel();
    EXPECT_THAT(events(), ::testing::ElementsAreArray(c.events));
    EXPECT_EQ(input().pressedPointerCount(), 0);
    EXPECT_FALSE(input().pointerHeld());
    EXPECT_FALSE(input().pointerReleasedThisFrame()) << "a cancel is no release";
    EXPECT_EQ(input().trackedPointerCount(), 0u) << "a cancelled pointer is forgotten";
}

INSTANTIATE_TEST_SUITE_P(
    Routing, CancelledPointer,
    ::testing::Values(CancelCase{"MidDrag",
                                 kTable,
                                 {kTable.x + 300, kTable.y},
                                 {"table:drag", "table:up", "table:endDrag"}},
                      CancelCase{"DragOnly", kShelf, kEmpty, {"shelf:drag", "shelf:endDrag"}},
                      CancelCase{"PressStillOnTheButton", kButton, kButton, {"button:up"}},
                      CancelCase{"PressMovedOffTheButton", kButton, kEmpty, {"button:up"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, ACancelledDragIsCarriedBackToItsPressPoint) {
    touch.press(kTable);
    touch.move({kTable.x + 300, kTable.y + 40});
    touch.cancel();
    const PointerProbe& table = *world().find("Table")->get<PointerProbe>();
    EXPECT_EQ(table.lastDrag.position, kTable);
    // The cancel sends one more drag that undoes the movement: from (940, 400) back to (640, 360)
    // is (-300, -40). An object that follows the deltas thus ends where it was picked up.
    EXPECT_EQ(table.lastDrag.delta, (Vec2{-300, -40}));
    EXPECT_TRUE(table.lastDrag.cancelled);
    EXPECT_EQ(table.last.position, kTable) << "end-drag where the drag began";
    EXPECT_TRUE(table.last.cancelled);
}

TEST_F(RoutingTest, APressOfAPointerAlreadyDownCancelsTheOldPressFirst) {
    touch.press(kButton);
    events();
    // The same pointer id is pressed twice with no release between. The old press must be closed
    // first, with an up marked as cancelled and no tap, or the button would stay pressed for good.
    touch.press(kTable);  // the button's release was lost
    EXPECT_THAT(events(), ElementsAre("button:up", "table:down"));
    EXPECT_TRUE(world().find("Button")->get<PointerProbe>()->last.cancelled);
    touch.release();
    EXPECT_THAT(events(), ElementsAre("table:up", "table:tap"));
}

TEST_F(RoutingTest, PointersAreForgottenWhenTheyEndSoGrowingTouchIdsCostNothing) {
    // Three hundred ids, each used once: the odd ones end by a tap and the even ones by a cancel,
    // so both ways of ending must drop the pointer's record.
    for (int id = 100; id < 400; ++id) {
        ScriptedInput finger(backend, id);
        if (id % 2)
            finger.tap(kEmpty);
        else {
            finger.press(kEmpty);
            finger.cancel();
        }
    }
    EXPECT_EQ(input().trackedPointerCount(), 0u);

    // With multi-touch off the dropped fingers leave nothing behind either.
    input().setMultiTouchEnabled(false);
    touch.press(kEmpty);
    for (int id = 1; id < 50; ++id)
        ScriptedInput(backend, id).tap(kButton);
    touch.release();
    EXPECT_EQ(input().trackedPointerCount(), 0u);
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(RoutingTest, TheTopmostColliderIsChosenByRendererThenDepthThenCreation) {
    SceneObject* stack = world().find("Stack");
    // hitAt only asks what lies on top and sends no events. Each step switches off the current
    // winner to uncover the next rule, until nothing is left and the result is null.
    EXPECT_EQ(input().hitAt(kStack)->name(), "Front") << "the higher sorting layer";
    stack->findChild("Front")->setActive(false);
    EXPECT_EQ(input().hitAt(kStack)->name(), "Back") << "the higher order in the layer";
    stack->findChild("Back")->setActive(false);
    EXPECT_EQ(input().hitAt(kStack)->name(), "Near") << "nearer the camera";
    stack->findChild("Near")->setActive(false);
    EXPECT_EQ(input().hitAt(kStack)->name(), "Later");
    stack->findChild("Later")->setActive(false);
    EXPECT_EQ(input().hitAt(kStack), nullptr);
}

TEST_F(RoutingTest, CollidersDrawnAlikeGoByTheirPlaceInTheSceneNotTheOrderTheyWereMade) {
    // Three plain colliders one over the other; the first made is moved last in the scene.
    SceneObject* pile = world().find("Pile");
    // The new parent comes later in the scene than the pile, so the first collider made now ranks
    // last in scene order and wins. Hiding the parent takes it out again, and Third beats Second
    // by the same rule.
    pile->findChild("First")->setParent(world().find("Lid"));
    EXPECT_EQ(input().hitAt(kPile)->name(), "First");
    world().find("Lid")->setActive(false);
    EXPECT_EQ(input().hitAt(kPile)->name(), "Third");
    pile->findChild("Third")->setActive(false);
    EXPECT_EQ(input().hitAt(kPile)->name(), "Second");
}

TEST_F(RoutingTest, AComponentSwitchedOffByAnotherHandlerOfTheSameTapHearsNothing) {
    // The switch's first probe deactivates the object; the lamp's probe on it waits its turn.
    const SceneObject* const switchObject = world().find("Switch");
    // Both probes sit on one object and are due the same tap. The first one's handler switches the
    // object off, so the second must be checked again just before its turn.
    touch.tap(kSwitch);
    EXPECT_THAT(events(), ElementsAre("switch:tap"));
    EXPECT_FALSE(switchObject->activeInScene());
}

TEST_F(RoutingTest, PointerStateAndTheBackKeyAreReadForOneFrame) {
    touch.press(kEmpty);
    EXPECT_TRUE(input().pointerPressedThisFrame());
    EXPECT_TRUE(input().pointerHeld());
    // Each scripted call runs a frame, so this move is already the frame after the press: the
    // pressed flag has dropped while held stays true.
    touch.move({200, 150});
    EXPECT_FALSE(input().pointerPressedThisFrame());
    EXPECT_TRUE(input().pointerHeld());
    EXPECT_EQ(input().pointerPosition(), (Vec2{200, 150}));
    touch.release();
    EXPECT_TRUE(input().pointerReleasedThisFrame());
    EXPECT_FALSE(input().pointerHeld());
    backend.stepFrames(1);
    EXPECT_FALSE(input().pointerReleasedThisFrame());

    EXPECT_FALSE(input().backPressedThisFrame());
    touch.back();
    EXPECT_TRUE(input().backPressedThisFrame());
    backend.stepFrames(1);
    EXPECT_FALSE(input().backPressedThisFrame());
}

TEST(InputSettingsTest, ABadSettingsFileIsLoggedWithItsKeyAndTheDefaultsStay) {
    // Declared before the backend so that the folder outlives it. The bad threshold falls back to
    // 10, not the 12 of the shared test data, and the key after it is still read.
    TempDir dir;
    dir.write("settings/input.json", R"({"dragThreshold": "far", "multiTouch": false})");
    HeadlessBackend backend(testOptions(dir.path()));
    const InputSystem& input = *backend.world().system<InputSystem>();
    EXPECT_EQ(input.dragThreshold(), 10.f);
    EXPECT_FALSE(input.multiTouchEnabled()) << "the good key is still read";
    EXPECT_TRUE(backend.world().log().contains(
        "settings/input.json: \"dragThreshold\" must be a number of pixels, 0 or more"));
}

}  // namespace
}  // namespace tn::test
