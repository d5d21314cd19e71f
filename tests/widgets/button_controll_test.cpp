// A button's pressed look and the slide-off that clicks nothing, through routed pointer input.

#include "game/ui/widgets/button_controll.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "widgets/widget_fixture.h"

namespace tn::test {
namespace {

using Clicks = std::vector<std::string>;

// The accessors dereference what they find, so the tests rely on the widget scene giving each
// named object a Button, an Animator and a ButtonControll.
class ButtonControllTest : public WidgetTest {
protected:
    Button& button(const std::string& name) { return *at(name).get<Button>(); }
    Animator& look(const std::string& name) { return *at(name).get<Animator>(); }
    ButtonControll& control(const std::string& name) { return *at(name).get<ButtonControll>(); }
    const Vec2 off{640, 700};  // over nothing
};

// Checks both halves of a press: the animator flag and bPointerUp flip with the pointer, while the
// state machine is given three frames to arrive at Pressed before its state is read.
TEST_F(ButtonControllTest, APressLooksPressedAndAReleaseOnTheButtonClicks) {
    input.press(where("Slide"));
    EXPECT_TRUE(look("Slide").getBool("bPointerIn"));
    EXPECT_FALSE(control("Slide").bPointerUp);
    backend.stepFrames(3);
    EXPECT_EQ(look("Slide").currentStateName(), "Pressed");
    input.release();
    EXPECT_FALSE(look("Slide").getBool("bPointerIn"));
    EXPECT_TRUE(control("Slide").bPointerUp);
    EXPECT_EQ(clicks(), Clicks{"Slide"});
}

// Sliding off clears interactable as well as the look, which is why coming back and releasing
// delivers no click. Only a new press arms the button again.
TEST_F(ButtonControllTest, SlidingOffDisarmsTheButtonUntilTheNextPress) {
    input.press(where("Slide"));
    input.move(off);
    EXPECT_FALSE(look("Slide").getBool("bPointerIn"));
    EXPECT_FALSE(button("Slide").interactable);
    EXPECT_EQ(look("Slide").currentStateName(), "Highlighted") << "the look springs back";
    input.move(where("Slide"));
    input.release();
    // clicks() empties the log, so the check after the later tap sees that tap's click alone.
    EXPECT_EQ(clicks(), Clicks{}) << "back over the button, the release still clicks nothing";
    EXPECT_TRUE(control("Slide").bPointerUp);

    input.tap(where("Slide"));
    EXPECT_TRUE(button("Slide").interactable);
    EXPECT_EQ(clicks(), Clicks{"Slide"});
}

TEST_F(ButtonControllTest, ASecondTouchWhileTheFirstIsHeldIsIgnored) {
    input.press(where("Slide"));
    input.move(off);  // the first finger slid off and is still down
    // Runs on the same backend with 1 as its second argument, so its press comes in while the
    // first input's press is still held.
    ScriptedInput second(backend, 1);
    second.press(where("Slide"));
    EXPECT_FALSE(button("Slide").interactable) << "the second press did not re-arm it";
    EXPECT_FALSE(look("Slide").getBool("bPointerIn"));
    second.release();
    input.release();
    EXPECT_EQ(clicks(), Clicks{});
}

// The button starts out not interactable, and a press neither changes its look nor arms it.
TEST_F(ButtonControllTest, ALockedButtonWithoutChangeInteractableStaysLocked) {
    input.press(where("Locked"));
    EXPECT_FALSE(look("Locked").getBool("bPointerIn"));
    EXPECT_TRUE(control("Locked").bPointerUp);
    input.release();
    EXPECT_FALSE(button("Locked").interactable);
    EXPECT_EQ(clicks(), Clicks{});

    // Once opened, this button keeps interactable through a slide-off, unlike Slide, and the
    // animator does not jump to Highlighted. The release over nothing adds no click, so the single
    // one at the end comes from the tap.
    button("Locked").interactable = true;  // the game opens it
    input.press(where("Locked"));
    input.move(off);
    EXPECT_TRUE(button("Locked").interactable) << "sliding off changes only the look";
    EXPECT_NE(look("Locked").currentStateName(), "Highlighted");
    input.release();
    input.tap(where("Locked"));
    EXPECT_EQ(clicks(), Clicks{"Locked"});
}

}  // namespace
}  // namespace tn::test
