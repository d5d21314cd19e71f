// Buttons tapped through the engine's pointer routing deliver their bindings as messages.

#include "engine/ui/button.h"
#include "backends/headless/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "support/log_capture.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Taps buttons of the Menu scene with scripted input and reads back what their bindings delivered.
// A tap runs through the pointer routing to the button, whose bindings call ClickProbe, which
// writes a line starting with \"click \" to the log. clicks() takes those lines out of the
// capture, so each check sees only the taps made since the previous one. The Play button carries
// three bindings, hence three lines for each tap that gets through.
class ButtonTest : public UiTest {
protected:
    ButtonTest() : input(backend), log(world()) { load("Menu"); }
    // The clicks delivered since the last look.
    std::vector<std::string> clicks() { return log.take("click "); }
    ScriptedInput input;
    LogCapture log;
};

TEST_F(ButtonTest, ATapDeliversEveryBindingWithItsArgumentInOrder) {
    input.tapAt(at("Canvas/Play"));
    // The three bindings cover a message without an argument, one with an integer and one with a
    // string.
    const std::vector<std::string> want{"click ping", "click level 3", "click show PopUpPause"};
    EXPECT_EQ(clicks(), want) << "the label is hit; its parent button handles the tap";
    input.tap({20, 20});
    EXPECT_TRUE(clicks().empty()) << "a tap beside the button";
}

TEST_F(ButtonTest, NothingIsDeliveredWhileNotInteractableOrBlocked) {
    Button* button = at("Canvas/Play").get<Button>();
    CanvasGroup* blocker = at("Canvas/BlockAll").get<CanvasGroup>();
    // Put on the canvas, an ancestor of the button, so the group's flag has to reach down to the
    // button.
    CanvasGroup* group = at("Canvas").add<CanvasGroup>();
    struct Case {
        const char* name;
        bool interactable, groupInteractable, blocking;
        bool delivered;
    };
    // Each of the first three rows shuts one thing and leaves the rest open. The last opens
    // everything again, which shows that the earlier refusals left nothing behind.
    const Case cases[] = {
        {"button not interactable", false, true, false, false},
        {"under a non-interactable group", true, false, false, false},
        {"the full-screen blocker blocks", true, true, true, false},
        {"all open again", true, true, false, true},
    };
    for (const Case& c : cases) {
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        blocker->blocksPointer = c.blocking;
        input.tapAt(at("Canvas/Play"));
        EXPECT_EQ(clicks().size(), c.delivered ? 3u : 0u) << c.name;
    }
    // The last row left everything else open, so only the disabled component can stop this tap.
    button->setEnabled(false);
    input.tapAt(at("Canvas/Play"));
    EXPECT_TRUE(clicks().empty()) << "a disabled button";
}

TEST_F(ButtonTest, AButtonSquashedFlatCatchesNoTapOnItsRowOrColumn) {
    SceneObject& play = at("Canvas/Play");
    // Taken before the scaling, so the taps land where the button was at its full size.
    const Vec2 centre = screenPosition(play);
    // With a zero scale the button's transform has no inverse, so a screen point cannot be mapped
    // back into its rectangle. A height of zero leaves a horizontal line, which is tapped 300
    // pixels along from the centre; a width of zero leaves a vertical one.
    const struct {
        Vec3 scale;
        Vec2 elsewhere;  // on the line the squashed button lies along
    } cases[] = {
        {{1, 0, 1}, {centre.x + 300, centre.y}},
        {{0, 1, 1}, {centre.x, centre.y + 300}},
        {{0, 0, 1}, {20, 20}},
    };
    for (const auto& c : cases) {
        play.setLocalScale(c.scale);
        input.tap(centre);
        input.tap(c.elsewhere);
        EXPECT_TRUE(clicks().empty()) << c.scale.x << " x " << c.scale.y;
    }
    play.setLocalScale({1, 1, 1});
    input.tap(centre);
    EXPECT_EQ(clicks().size(), 3u);
}

TEST_F(ButtonTest, ATargetThatIsGoneIsReportedNotCalled) {
    world().mainCameraObject()->destroy();
    // A frame passes after the destroy call, so the tap meets a binding whose target is already
    // gone.
    backend.stepFrames(1);
    input.tapAt(at("Canvas/Play"));
    EXPECT_TRUE(
        world().log().contains("Button 'Canvas/Play': click target 'Main Camera' is gone (Ping)"));
    EXPECT_TRUE(clicks().empty());
}

TEST_F(ButtonTest, BadBindingsAreLoadErrorsNamingTheButton) {
    EXPECT_FALSE(world().loadSceneNow("BadButtons"));
    const std::string error = log.errors();  // every error of the file is in the log
    // One load has to report all the faulty buttons, not stop at the first.
    for (const char* want : {"/NoMethod'", "needs \"method\"", "/WrongInt'", "32-bit integer",
                             "/Both'", "not both", "/Missing'", "no object at path 'Nobody'",
                             "/Extra'", "unknown key 'arg'", "/Ten'", "onClick"})
        EXPECT_NE(error.find(want), std::string::npos) << want << "\n" << error;
}

}  // namespace
}  // namespace tn::test
