// What images and texts put in the render list: fill, colour under canvas groups, sort keys.

#include <tuple>

#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Changes images, texts and the groups above them in the "Menu" scene and checks the draw items
// that come out. There are two ways to get the items: drawn() is handed a single image or text,
// while fromFrame() runs a whole frame and picks the object's items from the render system's last
// list. The second way matters wherever something is remembered from one frame to the next, as
// with an image's parents or a text's runs. Changes are made directly on the components and must
// show in the next items taken.
class GraphicsTest : public UiTest {
protected:
    GraphicsTest() { load("Menu"); }
    // The items of the frame's render list that come from the object.
    std::vector<DrawItem> fromFrame(const SceneObject& o) {
        backend.stepFrames(1);
        std::vector<DrawItem> out;
        // Items are matched by the address of their source, so two objects with the same name are
        // kept apart. They are copied out because the next frame brings a new list.
        for (const DrawItem& item : world().system<RenderSystem>()->lastList().items())
            if (item.source == &o) out.push_back(item);
        return out;
    }
};

TEST_F(GraphicsTest, FillAmountReachesTheDrawItemClamped) {
    SceneObject& corner = at("Canvas/Corner");
    auto items = fromFrame(corner);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f) << "from data";
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Rect) << "no picture: a plain rectangle";
    EXPECT_EQ(items[0].key.space, 1) << "overlay";

    Image* image = corner.get<Image>();
    // 1.5 is cut to 1, -0.5 is raised to 0 and 0.6 passes unchanged.
    for (const auto& [set, want] : {std::pair{1.5f, 1.f}, {-0.5f, 0.f}, {0.6f, 0.6f}}) {
        image->fillAmount = set;
        items = fromFrame(corner);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_FLOAT_EQ(items[0].fillAmount, want) << set;
        EXPECT_NEAR(items[0].size.x, 100, 1e-3f) << "the box is whole; the fill cuts it";
    }
    image->setEnabled(false);
    EXPECT_TRUE(fromFrame(corner).empty()) << "a disabled image draws nothing";
}

TEST_F(GraphicsTest, CanvasGroupAlphaMultipliesEverythingBelow) {
    SceneObject& play = at("Canvas/Play");
    // One group sits on the canvas and one on the button itself, so the button and its label are
    // under both: 0.5 × 0.5 = 0.25.
    CanvasGroup* outer = at("Canvas").add<CanvasGroup>();
    CanvasGroup* inner = play.add<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    const auto image = drawn(*play.get<Image>());
    ASSERT_EQ(image.size(), 1u);
    // The image's own alpha is 128 / 255, about 0.502, which makes about 0.125 with both groups.
    EXPECT_NEAR(image[0].color.a, 128 / 255.f * 0.25f, 1e-4f) << "its own alpha times both groups";
    EXPECT_NEAR(image[0].color.r, 1.f, 1e-4f);
    const auto label = drawn(*at("Canvas/Play/Label").get<Text>());
    ASSERT_EQ(label.size(), 1u);
    EXPECT_NEAR(label[0].color.a, 0.25f, 1e-4f) << "a text's item carries the groups' alpha";
    EXPECT_NEAR(label[0].runs[0].color.a, 1.f, 1e-4f) << "its runs keep their own colours";

    inner->setEnabled(false);
    // Only the canvas group still counts, so the alpha doubles to about 0.251.
    EXPECT_NEAR(drawn(*play.get<Image>())[0].color.a, 128 / 255.f * 0.5f, 1e-4f)
        << "a disabled group counts for nothing";
    // What lies above an image is remembered between frames: moving it under another group,
    // or a mask added above it, must still reach what it draws.
    SceneObject& faded = world().createObject("Faded", &at("Canvas"));
    faded.add<UiRect>();
    faded.add<CanvasGroup>()->alpha = 0.5f;
    // The button's own group is still disabled, so the factors are now the canvas group's 0.5 and
    // the new parent's 0.5, 0.25 again.
    play.setParent(&faded);
    // This frame has to run before the mask is added: it leaves the image with remembered parents
    // that hold no mask, which the added mask must then replace.
    auto moved = fromFrame(play);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].color.a, 128 / 255.f * 0.25f, 1e-4f) << "under the new group";
    EXPECT_FALSE(moved[0].clipped);
    faded.add<Mask>();
    moved = fromFrame(play);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].clipped) << "a mask added above";
    play.setActive(false);
    EXPECT_TRUE(drawn(*play.get<Image>()).empty()) << "an inactive object draws nothing";
}

TEST_F(GraphicsTest, TheFrameListKeepsHierarchyOrderWithinACanvas) {
    backend.stepFrames(1);
    std::vector<std::string> order;
    for (const DrawItem& item : world().system<RenderSystem>()->lastList().items())
        if (item.source) order.push_back(item.source->name());
    // A parent comes before its children and siblings keep their order: "Label" follows its parent
    // "Play" and precedes "Corner". Later items lie on top.
    const std::vector<std::string> want{"Background", "Play", "Label", "Corner", "BlockAll"};
    EXPECT_EQ(order, want);
}

TEST_F(GraphicsTest, PlainTextIgnoresMarkupAndAlignmentComesThrough) {
    Text* label = at("Canvas/Play/Label").get<Text>();
    label->richText = false;
    for (const auto& [placement, align, valign] :
         {std::tuple{TextPlacement::TopRight, TextAlign::Right, TextVAlign::Top},
          {TextPlacement::BottomLeft, TextAlign::Left, TextVAlign::Bottom}}) {
        // One placement value is split into a horizontal and a vertical alignment on the draw
        // item.
        label->alignment = placement;
        const auto items = drawn(*label);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].runs.size(), 1u);
        // With rich text off the tags are ordinary characters, so the whole string is a single run
        // and not bold.
        EXPECT_EQ(items[0].runs[0].text, "<b>Play</b>");
        EXPECT_FALSE(items[0].runs[0].bold);
        EXPECT_EQ(items[0].align, align);
        EXPECT_EQ(items[0].valign, valign);
    }
    label->text.clear();
    // An empty text gives no item at all, not an item without runs.
    EXPECT_TRUE(drawn(*label).empty());
}

// A text keeps its runs between frames and parses again only when it changed: each change
// shows in the next frame, and a list of an earlier frame keeps what it showed.
TEST_F(GraphicsTest, AChangedTextIsDrawnAnewAndAnEarlierFrameKeepsItsOwn) {
    SceneObject& labelObject = at("Canvas/Play/Label");
    Text* label = labelObject.get<Text>();
    // Kept as a copy through all the steps below and looked at again at the end.
    const std::vector<DrawItem> first = fromFrame(labelObject);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0].runs.size(), 1u);
    EXPECT_EQ(first[0].runs[0].text, "Play");

    struct Step {
        const char* text;
        float fontSize;
        Color color;
        bool richText;
        // The texts of the runs in order; empty when nothing should be drawn.
        std::vector<std::string> want;
    };
    const Color white = Color::white(), red{1, 0, 0, 1};
    // Neighbouring rows differ in few things, so that a change that goes unnoticed leaves the old
    // result standing. From "<b>9</b>" to "9" the visible text is the same and just the bold goes.
    // The next two rows change the size alone and then the colour alone. Later rows go from empty
    // to long to short, and the last ones turn rich text off.
    const Step steps[] = {
        {"<b>1:05</b> left", 20, white, true, {"1:05", " left"}},
        {"<b>1:04</b> left", 20, white, true, {"1:04", " left"}},
        {"<b>9</b>", 20, white, true, {"9"}},
        {"9", 20, white, true, {"9"}},
        {"9", 30, white, true, {"9"}},
        {"9", 30, red, true, {"9"}},
        {"", 30, red, true, {}},
        {"a longer line than any before it", 30, red, true, {"a longer line than any before it"}},
        {"a", 30, red, true, {"a"}},
        {"a", 30, red, false, {"a"}},
        {"", 30, red, false, {}},
        {"<i>x</i>", 30, red, false, {"<i>x</i>"}},
    };
    for (const Step& step : steps) {
        label->text = step.text;
        label->fontSize = step.fontSize;
        label->color = step.color;
        label->richText = step.richText;
        const std::vector<DrawItem> items = fromFrame(labelObject);
        std::vector<std::string> texts;
        for (const DrawItem& item : items)
            for (const TextRun& run : item.runs) {
                texts.push_back(run.text);
                EXPECT_FLOAT_EQ(run.size, step.fontSize) << step.text;
                EXPECT_EQ(run.color, step.color) << step.text;
            }
        EXPECT_EQ(texts, step.want) << step.text;
        if (!items.empty()) {
            // In the rich rows a leading '<' is that of a bold tag. The last row also begins with
            // '<', but its rich text is off, so its run must not be bold.
            EXPECT_EQ(items[0].runs[0].bold, step.richText && step.text[0] == '<') << step.text;
        }
    }
    // Twelve frames with other texts have run since this item was copied.
    ASSERT_EQ(first[0].runs.size(), 1u);
    EXPECT_EQ(first[0].runs[0].text, "Play") << "the first frame's item still shows its own";
    EXPECT_TRUE(first[0].runs[0].bold);
}

}  // namespace
}  // namespace tn::test
