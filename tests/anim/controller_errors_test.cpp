// Bad controller files are refused with the file and the fault named; the shipped ones load.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// One row of the table: text is a whole controller file, expected a piece of the error it must
// give. The pointers are borrowed, so what they point at has to live until the tests run.
struct BadController {
    const char* what;
    const char* text;
    const char* expected;
};

class BadControllerFile : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerFile, IsRefusedNamingTheFileAndTheFault) {
    const BadController& c = GetParam();
    TempDir dir;
    // The file is written under resources/ with its extension but loaded as Animations/Bad; the
    // error must still give the full form.
    dir.write("resources/Animations/Bad.json", c.text);
    HeadlessOptions o = testOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {dir.path()};
    // The overlay file is in place before the load below, and dir, being declared first, outlives
    // the backend that reads from it.
    HeadlessBackend backend(o);
    std::string error;
    EXPECT_EQ(loadAnimatorController(backend.world(), "Animations/Bad", error), nullptr);
    EXPECT_NE(error.find("resources/Animations/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// State A is the one under test: the case's text replaces %s, and the length of 1 makes times such
// as 1.5 or 2 too late. B serves as a valid target, and tGo and bOn offer one parameter of each
// kind.
constexpr const char* kTwoStates =
    R"({"controller": {"parameters": {"tGo": "trigger", "bOn": "bool"}, "layers": [{"name": "L",
        "states": [{"name": "A", "length": 1, %s}, {"name": "B"}]}]}})";

// snprintf cuts the result after 1023 characters, so extra has to be short enough for the filled
// template to fit.
std::string withState(const char* extra) {
    char buf[1024];
    snprintf(buf, sizeof buf, kTwoStates, extra);
    return buf;
}

// The texts must outlive the test parameters.
const std::string kUnknownTrigger = withState(R"("transitions": [{"to": "B", "trigger": "tNo"}])");
// bOn is declared, but as a bool, so the reference must fail on its kind rather than on its name.
const std::string kBoolAsTrigger = withState(R"("transitions": [{"to": "B", "trigger": "bOn"}])");
const std::string kUnknownTarget = withState(R"("transitions": [{"to": "C", "atEnd": true}])");
const std::string kNoCondition = withState(R"("transitions": [{"to": "B"}])");
// The second key, at 2, lies past A's length of 1.
const std::string kKeyLate =
    withState(R"("tracks": [{"property": "scale", "keys": [[0, 1], [2, 1.5]]}])");
// Both times lie inside the state; only their order is wrong.
const std::string kKeyBackwards =
    withState(R"("tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}])");
const std::string kBadValue =
    withState(R"("tracks": [{"property": "position", "keys": [[0, "up"]]}])");
const std::string kBadProperty =
    withState(R"("tracks": [{"property": "wobble", "keys": [[0, 1]]}])");
// The value has the right form, so the loader must look the picture up to refuse it.
const std::string kMissingPicture =
    withState(R"("tracks": [{"property": "picture", "keys": [[0, "Pictures/NoSuchPicture"]]}])");
const std::string kLateEvent = withState(R"("events": [{"time": 1.5, "method": "Done"}])");
const std::string kTypo = withState(R"("lenght": 2)");

// Some rows spell out the whole path of layer, state and index, with indices counted from 0. The
// first row expects only the file name, so the JSON parser's own wording is not tied down. The row
// with parameter 'x' has no layers either, yet the error must name the parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerFile,
    ::testing::Values(
        BadController{"not json", "{\"controller\": ", "resources/Animations/Bad.json"},
        BadController{"no layers", R"({"controller": {"layers": []}})", "'layers' must be"},
        BadController{"bad parameter kind", R"({"controller": {"parameters": {"x": 3}}})",
                      "parameter 'x'"},
        BadController{"unknown trigger", kUnknownTrigger.c_str(),
                      "layer 'L': state 'A': transition 0: 'tNo' is not a trigger parameter"},
        BadController{"bool used as trigger", kBoolAsTrigger.c_str(), "'bOn' is not a trigger"},
        BadController{"unknown state", kUnknownTarget.c_str(), "'to' must name a state"},
        BadController{"no condition", kNoCondition.c_str(), "needs a condition"},
        BadController{"key after the end", kKeyLate.c_str(),
                      "state 'A': track 0 (scale): key 1: time 2 lies outside"},
        BadController{"keys out of order", kKeyBackwards.c_str(), "keys must be in time order"},
        BadController{"wrong value", kBadValue.c_str(), "key 0: expected [x, y]"},
        BadController{"unknown property", kBadProperty.c_str(),
                      "'property': expected a track property (position, rotation, scale, alpha, "
                      "color, picture, active), got 'wobble'"},
        BadController{"missing picture", kMissingPicture.c_str(), "NoSuchPicture"},
        BadController{"event after the end", kLateEvent.c_str(), "event 0: time 1.5"},
        BadController{"misspelt key", kTypo.c_str(), "state 'A': unknown key 'lenght'"},
        BadController{
            "bad default",
            R"({"controller": {"layers": [{"default": "Z", "states": [{"name": "A"}]}]}})",
            "layer 0: 'default' must name one of its states"}),
    CaseName());

// The field is resolved while the scene loads, so a missing controller fails the load instead of
// leaving an animator without one.
TEST(ControllerField, AMissingControllerFailsTheSceneNamingObjectFieldAndFile) {
    TempDir dir;
    dir.write("scenes/Broken.json", R"({"objects": [{"name": "Sign", "components": [
        {"type": "Animator", "controller": "Animations/Nowhere"}]}]})");
    HeadlessOptions o = testOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {dir.path()};
    HeadlessBackend backend(o);
    std::string error;
    EXPECT_FALSE(backend.world().loadSceneNow("Broken", &error));
    // The parts lead from the scene file through object and field to the controller file.
    for (const char* part : {"Broken.json", "Sign", "controller", "Animations/Nowhere.json"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
}

TEST(ControllerField, ControllersAreReadOnceAndShared) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    std::string error;
    const AnimatorControllerRef a =
        loadAnimatorController(backend.world(), "Animations/PopUp", error);
    ASSERT_NE(a, nullptr) << error;
    // The first reference is still held here, so this shows sharing among live users, not whether
    // an unused controller is kept.
    EXPECT_EQ(a, loadAnimatorController(backend.world(), "Animations/PopUp", error));
}

// Lists what must be present; further parameters or states in a file go unnoticed. An empty list
// skips its check, as for the states of TutorialPointer.
struct Shipped {
    const char* path;
    std::vector<const char*> triggers;
    std::vector<const char*> bools;
    std::vector<const char*> states;
};

TEST(ShippedControllers, LoadWithTheParametersAndStatesTheGameUses) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    const Shipped shipped[] = {
        {"Animations/PopUp",
         {"tOpen", "tClose"},
         {},
         {"Hidden", "Opening", "Open", "Closing", "Cancelled"}},
        {"Animations/TimerBlink", {}, {"bTimerBlink"}, {"Idle", "Blink"}},
        {"Animations/TaskCounter", {"tTaskCompleted", "tAllTasksCompleted"}, {}, {"Idle"}},
        {"Animations/MoreOptions", {"tShow", "tHide"}, {}, {"Hidden", "Shown"}},
        {"Animations/ButtonPress", {"Highlighted"}, {"bPointerIn"}, {"Normal", "Pressed"}},
        {"Animations/ToolClean", {"tDusterClean", "tLeftRightClean", "tUpDownClean"}, {}, {"Idle"}},
        {"Animations/TutorialPointer", {"tStart", "tDrag", "tRelease", "tFadeOut"}, {}, {}},
    };
    for (const Shipped& s : shipped) {
        SCOPED_TRACE(s.path);
        std::string error;
        const AnimatorControllerRef c = loadAnimatorController(backend.world(), s.path, error);
        ASSERT_NE(c, nullptr) << error;
        // The name alone is not enough: a bool named like a trigger must not pass. The index is
        // negative for a missing name, so it is tested before use.
        const auto has = [&](const char* name, AnimParameterKind kind) {
            const int i = c->parameterIndex(name);
            return i >= 0 && c->parameters[i].kind == kind;
        };
        for (const char* t : s.triggers)
            EXPECT_TRUE(has(t, AnimParameterKind::Trigger)) << t;
        for (const char* b : s.bools)
            EXPECT_TRUE(has(b, AnimParameterKind::Bool)) << b;
        // Only the first layer is searched; it exists because the loader refuses an empty layer
        // list.
        for (const char* st : s.states)
            EXPECT_GE(c->layers[0].stateIndex(st), 0) << st;
    }
}

}  // namespace
}  // namespace tn::test
