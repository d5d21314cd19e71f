// Rows and columns that size themselves to their children, laid out at the end of the frame in
// which the layout was asked for.

#include "game/ui/widgets/dynamic_content_size.h"
#include "engine/ui/ui_rect.h"
#include "widgets/widget_fixture.h"

namespace tn::test {
namespace {

// Paths are given from the canvas down, since the fixture's at() puts "Canvas/" in front.
class DynamicContentSizeTest : public WidgetTest {
protected:
    Vec2 size(const std::string& path) { return at(path).get<UiRect>()->size(); }
    Vec3 local(const std::string& path) { return at(path).localPosition(); }
};

TEST_F(DynamicContentSizeTest, ARowRunsRightToLeftAtEqualGaps) {
    input.tap(where("Layout"));
    EXPECT_EQ(size("Row"), (Vec2{340, 60})) << "4 gaps of 10 and 3 children of 100";
    // Gaps also stand at both ends, so 3 × 100 + 4 × 10 = 340. The first child's centre is 170 -
    // 10 - 50 = 110, and each next one is 110 further left.
    const float xs[] = {110, 0, -110};
    for (int i = 0; i < 3; ++i) {
        const std::string child = "Row/Row" + std::to_string(i);
        EXPECT_EQ(local(child), (Vec3{xs[i], 0, 0})) << child;
        EXPECT_EQ(size(child), (Vec2{100, 60})) << child;
        EXPECT_EQ(at(child).localScale(), (Vec3{1, 1, 1})) << child;
    }
}

TEST_F(DynamicContentSizeTest, AColumnRunsTopToBottomAsWideAsItsContainer) {
    input.tap(where("Layout"));
    EXPECT_EQ(size("Column"), (Vec2{120, 110})) << "3 gaps of 10 and 2 children of 40";
    // The height is 2 × 40 + 3 × 10 = 110, so the first centre is 55 - 10 - 20 = 25.
    EXPECT_EQ(local("Column/Column0"), (Vec3{0, 25, 0}));
    EXPECT_EQ(local("Column/Column1"), (Vec3{0, -25, 0}));
    EXPECT_EQ(size("Column/Column1"), (Vec2{120, 40}));
}

TEST_F(DynamicContentSizeTest, AnEmptyContainerIsLeftAsItIs) {
    input.tap(where("Layout"));
    // With one gap more than there are children, the sizing rule would shrink an empty box to a
    // single gap of 10.
    EXPECT_EQ(size("Empty"), (Vec2{50, 50}));
}

TEST_F(DynamicContentSizeTest, TheWorkWaitsForTheEndOfTheFrame) {
    DynamicContentSize& row = *at("Row").get<DynamicContentSize>();
    // Asks for the layout before the fourth child exists. The row then needs 4 × 100 + 5 × 10 =
    // 450, and the last centre is -225 + 10 + 50 = -165.
    row.SetSizeAndChildern();
    EXPECT_EQ(size("Row"), (Vec2{100, 60})) << "nothing yet";
    SceneObject& late = world().createObject("Row3", &at("Row"));
    late.add<UiRect>()->sizeBeyondAnchors() = {100, 30};
    backend.stepFrames(1);
    EXPECT_EQ(size("Row"), (Vec2{450, 60})) << "the child added in the same frame counts";
    EXPECT_EQ(local("Row/Row3"), (Vec3{-165, 0, 0}));
}

}  // namespace
}  // namespace tn::test
