// The carousel: laid out one cell per view, snapping to the nearest item once the scroll view
// slows down, scaling the focused item, and stepped by its buttons at most once per 0.4 s.

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/widgets/scroll_rect_snap_controller.h"
#include "widgets/widget_fixture.h"

namespace tn::test {
namespace {

// Cards is the horizontal carousel and Shelf the vertical one. Their controllers sit on the
// Content object that moves, while the ScrollRect sits on its parent.
class CarouselTest : public WidgetTest {
protected:
    ScrollRectSnapController& cards() {
        return *at("Cards/Content").get<ScrollRectSnapController>();
    }
    ScrollRectSnapController& shelf() {
        return *at("Shelf/Content").get<ScrollRectSnapController>();
    }
    ScrollRect& view(const std::string& name) { return *at(name).get<ScrollRect>(); }
    float cardsX() { return at("Cards/Content").localPosition().x; }
    float scaleOf(const std::string& item) { return at(item).localScale().x; }
    // Each query also checks that the image's alpha matches the button's state, 1 when it can be
    // pressed and 0.3 when not, so a test that asks about one has covered both.
    bool stepOn(const std::string& button) {
        const bool on = at(button).get<Button>()->interactable;
        EXPECT_EQ(at(button).get<Image>()->color.a, on ? 1.f : 0.3f) << button;
        return on;
    }
    // Half a second outlasts the 0.4 s pause between button steps and leaves time for a snap to
    // come to rest, so positions can be compared with their end values.
    void settle() { backend.stepSeconds(0.5f); }
};

// Four cells of 200 and three gaps of 20 make the content 860 wide. Item 0's centre is then at
// -430 + 100 = -330 inside it, so the content must stand at 330 to centre it, and each further
// item takes 220 off that.
TEST_F(CarouselTest, ARowShowsOneCellAndStartsOnTheFirstItem) {
    EXPECT_EQ(at("Cards").get<UiRect>()->size(), (Vec2{200, 100})) << "the view is one cell";
    const GridLayoutGroup& grid = *at("Cards/Content").get<GridLayoutGroup>();
    EXPECT_EQ(grid.cellSize, (Vec2{200, 100}));
    EXPECT_EQ(grid.spacing, (Vec2{20, 0}));
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(at("Cards/Content").get<UiRect>()->size(), (Vec2{860, 100}));
    EXPECT_EQ(cards().snapPositions, (std::vector<float>{330, 110, -110, -330}));
    EXPECT_FALSE(view("Cards").vertical);
    settle();
    EXPECT_FLOAT_EQ(cardsX(), 330.f) << "the first item centred";
    EXPECT_EQ(cards().currentCharacter, 0);
    EXPECT_EQ(scaleOf("Cards/Content/Item0"), 1.f);
    EXPECT_EQ(scaleOf("Cards/Content/Item1"), 0.6f);
    EXPECT_FALSE(stepOn("CardsBack")) << "nothing before the first item";
    EXPECT_TRUE(stepOn("CardsForward"));
}

// Of two quick taps only the first counts, and buttonPressed stays set until the pause has passed.
TEST_F(CarouselTest, TheForwardButtonStepsOnceEvery0_4Seconds) {
    settle();
    input.tap(where("CardsForward"));
    input.tap(where("CardsForward"));
    EXPECT_EQ(cards().currentCharacter, 1) << "the second tap came within 0.4 s";
    EXPECT_TRUE(cards().buttonPressed);
    settle();
    EXPECT_FLOAT_EQ(cardsX(), 110.f);
    EXPECT_FALSE(cards().buttonPressed);
    EXPECT_EQ(scaleOf("Cards/Content/Item1"), 1.f);
    EXPECT_EQ(scaleOf("Cards/Content/Item0"), 0.6f);
    EXPECT_TRUE(stepOn("CardsBack"));

    // Starting from item 1, the first two taps reach items 2 and 3. The third finds the forward
    // button off and leaves the carousel on the last item.
    for (int i = 0; i < 3; ++i) {
        input.tap(where("CardsForward"));
        settle();
    }
    EXPECT_EQ(cards().currentCharacter, 3) << "the last item; a further step is refused";
    EXPECT_FLOAT_EQ(cardsX(), -330.f);
    EXPECT_FALSE(stepOn("CardsForward"));
    // Calling the method directly goes round the button's interactable flag, so this shows that
    // the controller keeps the upper limit itself.
    cards().ForwardButtonPressed();
    EXPECT_EQ(cards().currentCharacter, 3) << "refused without the button too";
    input.tap(where("CardsBack"));
    settle();
    EXPECT_EQ(cards().currentCharacter, 2);
    EXPECT_FLOAT_EQ(cardsX(), -110.f);
}

// Scale follows the distance from the centre, measured in steps of 220. At 55 the share is 0.25,
// so item 0 has 1 - 0.25 × 0.4 = 0.9 and item 1 has 0.6 + 0.25 × 0.4 = 0.7. At 165 the share is
// 0.75 and the two have swapped roles.
TEST_F(CarouselTest, NeighboursGrowAndShrinkAsTheContentMovesBetweenThem) {
    settle();
    ScrollRectSnapController& c = cards();
    input.press(where("Cards"));
    input.move(where("Cards") - Vec2{40, 0});
    // The offset is counted from the press point, not from the previous move, so the content has
    // moved 55 in all and not 95.
    input.move(where("Cards") - Vec2{55, 0});  // a quarter of a step: still on item 0
    EXPECT_TRUE(c.holdingRect);
    EXPECT_FALSE(c.lerping);
    EXPECT_NEAR(cardsX(), 330.f - 55.f, 1e-3f);
    EXPECT_EQ(c.currentCharacter, 0);
    EXPECT_NEAR(scaleOf("Cards/Content/Item0"), 0.9f, 1e-4f) << "1 - 55 / 220 of the way to 0.6";
    EXPECT_NEAR(scaleOf("Cards/Content/Item1"), 0.7f, 1e-4f);
    input.move(where("Cards") - Vec2{165, 0});  // three quarters: item 1 is nearer
    EXPECT_EQ(c.currentCharacter, 1);
    EXPECT_NEAR(scaleOf("Cards/Content/Item1"), 0.9f, 1e-4f);
}

// The drag leaves the content at 330 - 150 = 180, which is 70 from item 1's position and 150 from
// item 0's, so the snap goes to 110. The view's velocity must end at zero, or it would go on
// pulling against the snapped position.
TEST_F(CarouselTest, ASlowDragSnapsToTheNearestItemWhenLetGo) {
    settle();
    input.drag(where("Cards"), where("Cards") - Vec2{150, 0}, 60);
    EXPECT_FALSE(cards().holdingRect);
    settle();
    EXPECT_FLOAT_EQ(cardsX(), 110.f) << "150 of a 220 step: the second item";
    EXPECT_EQ(cards().currentCharacter, 1);
    EXPECT_EQ(view("Cards").velocity, (Vec2{0, 0}));
}

// The velocity is set directly on the view, so the coasting does not depend on how a drag would be
// turned into speed.
TEST_F(CarouselTest, AFastFlingCoastsUntilItSlowsBelow100) {
    settle();
    view("Cards").velocity = {-400, 0};
    backend.stepFrames(1);
    int coasting = 0;
    // The limit of 600 frames ends the loop even if the velocity never falls below 100.
    while (std::fabs(view("Cards").velocity.x) >= 100.f && coasting < 600) {
        EXPECT_FALSE(cards().lerping) << "no snap while coasting, frame " << coasting;
        backend.stepFrames(1);
        ++coasting;
    }
    EXPECT_GT(coasting, 30) << "it coasted for a while";
    settle();
    const float x = cardsX();
    // Either middle item is accepted, since the exact distance coasted is not what is tested; what
    // matters is that the content rests exactly on a snap position.
    EXPECT_TRUE(x == 110.f || x == -110.f) << x;
    EXPECT_EQ(view("Cards").velocity, (Vec2{0, 0}));
}

// The same 150 offset that moves a released drag on to item 1 must have no effect here: the
// content returns to 330, item 0's place.
TEST_F(CarouselTest, ACancelledTouchLetsTheCarouselSnap) {
    settle();
    input.press(where("Cards"));
    input.move(where("Cards") - Vec2{150, 0});
    input.cancel();
    EXPECT_FALSE(cards().holdingRect);
    settle();
    EXPECT_FLOAT_EQ(cardsX(), 330.f) << "the cancelled drag went back where it began";
}

// Items count from the top but snapPositions from the bottom, so in this column of three, item i
// rests at snapPositions[2 - i]. Item 0 lies above the content's middle, so the content has to
// move down to -120 to centre it; each forward step then adds 120.
TEST_F(CarouselTest, AColumnListsItsSnapPositionsFromTheBottomItemUp) {
    EXPECT_EQ(shelf().spacing, 20.f) << "the grid's own spacing wins";
    EXPECT_EQ(shelf().snapPositions, (std::vector<float>{120, 0, -120}));
    EXPECT_EQ(at("Shelf/Content").get<GridLayoutGroup>()->columns(), 1);
    EXPECT_FALSE(view("Shelf").horizontal);
    settle();
    EXPECT_FLOAT_EQ(at("Shelf/Content").localPosition().y, -120.f) << "item 0, at the top";
    EXPECT_EQ(shelf().currentCharacter, 0);
    EXPECT_FALSE(stepOn("ShelfBack"));
    EXPECT_TRUE(stepOn("ShelfForward"));
    input.tap(where("ShelfForward"));
    settle();
    EXPECT_EQ(shelf().currentCharacter, 1);
    EXPECT_FLOAT_EQ(at("Shelf/Content").localPosition().y, 0.f);
    EXPECT_EQ(scaleOf("Shelf/Content/Item1"), 1.f);
    EXPECT_EQ(scaleOf("Shelf/Content/Item0"), 0.6f);
    input.tap(where("ShelfForward"));
    settle();
    EXPECT_FLOAT_EQ(at("Shelf/Content").localPosition().y, 120.f);
    EXPECT_FALSE(stepOn("ShelfForward"));
    EXPECT_TRUE(stepOn("ShelfBack"));
}

}  // namespace
}  // namespace tn::test
