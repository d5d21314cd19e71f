// A method that data names (a button's click, an animation's event) must exist on the object
// that receives it: a misspelt one is an error of the file when it is built, naming the file,
// the object, the component and the method, instead of a tap that silently does nothing.

#include <gtest/gtest.h>

#include "core/probe_component.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Writes small scenes, templates and animation controllers as JSON into a temporary directory,
// then checks which named methods the loader accepts. Every test goes through load(), which writes
// one scene, starts a fresh headless backend, registers the Probe component and returns the errors
// logged during the load. The parameterised cases look only at that text, while the single tests
// go on to use the backend that load() leaves behind. Ping stands for a method Probe has; Pnig and
// Flash stand for ones that nothing receives.
constexpr const char* kBlink = R"({"controller": {"layers": [{"name": "Base", "states": [
    {"name": "On", "length": 0.5, "events": [{"time": 0.5, "method": "Ping"}]}]}]}})";
// Two states name the same absent method, so a check that reported once per event would show up as
// a repeated error.
constexpr const char* kBadBlink = R"({"controller": {"layers": [{"name": "Base", "states": [
    {"name": "On", "length": 0.5, "events": [{"time": 0.5, "method": "Flash"}]},
    {"name": "Off", "length": 0.5, "events": [{"time": 0.5, "method": "Flash"}]}]}]}})";

// A pop-up template whose close button calls back into the pop-up itself.
constexpr const char* kPanel = R"({"object": {"name": "Panel", "components": [{"type": "Probe"}],
    "children": [{"name": "Close", "components": [{"type": "Button",
        "onClick": [{"target": "..", "method": "%s"}]}]}]}})";

// The template text is itself the format string, so its single %s is the method name and any other
// percent sign added to it would have to be doubled.
std::string panel(const char* method) {
    char text[512];
    // snprintf cuts off what does not fit in the 512 bytes, terminator included, and a cut
    // template is no longer valid JSON; enlarge the buffer along with the template.
    std::snprintf(text, sizeof text, kPanel, method);
    return text;
}

class BoundMethods : public ::testing::Test {
protected:
    // The resource files are written here, before load() creates a backend, so a scene can refer
    // to any of them from its first load.
    BoundMethods() {
        dir.write("resources/Animations/Blink.json", kBlink);
        dir.write("resources/Animations/BadBlink.json", kBadBlink);
        dir.write("resources/Panel.json", panel("Ping"));
        dir.write("resources/BadPanel.json", panel("Pnig"));
        // A button that calls its own object, which gets the receiver where it is placed.
        dir.write("resources/Bare.json", R"({"object": {"name": "Bare", "components": [
            {"type": "Button", "onClick": [{"target": ".", "method": "Ping"}]}]}})");
    }
    // Builds a scene of these objects; the errors logged, empty when it loaded.
    std::string load(const std::string& objects) {
        // The argument is a whole JSON array, brackets included. The same scene file is
        // overwritten at each call.
        dir.write("scenes/S.json", "{\"objects\": " + objects + "}");
        // A second call replaces the backend, so worlds and objects taken from an earlier load
        // must not be kept across it.
        backend = std::make_unique<HeadlessBackend>(testOptions(dir.path()));
        // Scenes name the type Probe, so it has to be registered before the scene is loaded.
        registerProbe(backend->world());
        const LogCapture log(backend->world());
        const bool loaded = backend->world().loadSceneNow("S");
        // Checks both directions: a refused scene must have logged an error, and an accepted one
        // must have logged none. It is an EXPECT because the fatal ASSERT forms cannot be used in
        // a function that returns a value.
        EXPECT_EQ(loaded, log.errors().empty()) << log.errors();
        return log.errors();
    }
    // Declared before the backend and so destroyed after it: the directory object outlives the
    // backend that was given its path.
    TempDir dir;
    std::unique_ptr<HeadlessBackend> backend;
};

// One scene and its outcome. The error is matched as a part of the log, so a case may give the
// full message with file and object path, or just the piece that matters to it.
struct Binding {
    const char* what;
    const char* objects;
    const char* error;  // empty: the scene builds
};

class BoundMethodCases : public BoundMethods, public ::testing::WithParamInterface<Binding> {};

TEST_P(BoundMethodCases, AreCheckedWhenTheFileIsBuilt) {
    const std::string errors = load(GetParam().objects);
    // The empty text needs its own branch: searching for an empty string succeeds in any log, so a
    // scene that should build would pass even with errors.
    if (*GetParam().error == '\0')
        EXPECT_EQ(errors, "");
    else
        EXPECT_NE(errors.find(GetParam().error), std::string::npos) << errors;
}

// Targets are paths seen from the button: \"..\" is its parent, \".\" its own object, and a plain
// name such as Host is found among the scene's objects. The misspelt click puts a good binding
// first, so checking must go on past it. The last case passes only if receivers are looked up
// after the scene has added its components to the template's instance.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundMethodCases,
    ::testing::Values(
        Binding{"click of a message",
                R"([{"name": "Host", "components": [{"type": "Probe"}]},
                    {"name": "Press", "components": [{"type": "Button",
                     "onClick": [{"target": "Host", "method": "Ping"}]}]}])",
                ""},
        Binding{"misspelt click",
                R"([{"name": "Host", "components": [{"type": "Probe"}]},
                    {"name": "Press", "components": [{"type": "Button",
                     "onClick": [{"target": "Host", "method": "Ping"},
                                 {"target": "Host", "method": "Pnig"}]}]}])",
                "scenes/S.json: object 'Press': component 'Button': field 'onClick': no "
                "component of 'Host' has the method 'Pnig' (it has components Probe)"},
        Binding{"click of a routine, which a click cannot start",
                R"([{"name": "Host", "active": false, "components": [{"type": "Probe"}]},
                    {"name": "Press", "components": [{"type": "Button",
                     "onClick": [{"target": "Host", "method": "WaitSteps"}]}]}])",
                "no component of 'Host' has the method 'WaitSteps'"},
        Binding{"click on an object with no components",
                R"([{"name": "Host"}, {"name": "Press", "components": [{"type": "Button",
                     "onClick": [{"target": "Host", "method": "Ping"}]}]}])",
                "no component of 'Host' has the method 'Ping' (it has no components)"},
        Binding{"animation event with a receiver",
                R"([{"name": "Lamp", "components": [{"type": "Probe"},
                     {"type": "Animator", "controller": "Animations/Blink"}]}])",
                ""},
        Binding{"animation event nothing receives",
                R"([{"name": "Lamp", "children": [{"name": "Bulb", "components": [
                     {"type": "Animator", "controller": "Animations/BadBlink"}]}]}])",
                "scenes/S.json: object 'Lamp/Bulb': component 'Animator': field 'controller': "
                "no component of 'Lamp/Bulb' has the method 'Flash' (it has components "
                "Animator)"},
        Binding{"template whose button calls back into itself", R"([{"template": "Panel"}])", ""},
        Binding{"template with a misspelt click, placed in the scene",
                R"([{"name": "Shelf", "children": [{"template": "BadPanel"}]}])",
                "scenes/S.json: object 'Shelf/Panel/Close': component 'Button': field "
                "'onClick': no component of 'Shelf/Panel' has the method 'Pnig'"},
        Binding{"receiver that the scene adds to a template's instance",
                R"([{"template": "Bare", "components": [{"type": "Probe"}]}])", ""}),
    CaseName());

TEST_F(BoundMethods, AMisspeltAnimationEventIsSaidOnceAndTheSceneIsNotLoaded) {
    const std::string errors = load(
        R"([{"name": "Lamp", "components": [{"type": "Animator", "controller": "Animations/BadBlink"}]}])");
    // The first and last occurrence coincide only when there is no second one.
    EXPECT_EQ(errors.find("'Flash'"), errors.rfind("'Flash'")) << errors;
    // The refused scene must leave no half-built object behind in the world.
    EXPECT_EQ(backend->world().findByName("Lamp"), nullptr);
}

TEST_F(BoundMethods, ATemplateMadeWhileThePlayerPlaysIsCheckedToo) {
    // This scene uses no template, so the checks below come from instantiate() alone.
    ASSERT_EQ(load(R"([{"name": "Room"}])"), "");
    World& world = backend->world();
    std::string error;
    EXPECT_NE(world.instantiate("Panel", nullptr, &error), nullptr) << error;
    EXPECT_EQ(world.instantiate("BadPanel", nullptr, &error), nullptr);
    // Here the error names the template's own file and the path starts at Panel, as the instance
    // has no parent. Placed by a scene, the same mistake is reported under the scene's file with
    // the path Shelf/Panel/Close.
    EXPECT_EQ(error,
              "resources/BadPanel.json: object 'Panel/Close': component 'Button': field "
              "'onClick': no component of 'Panel' has the method 'Pnig' (it has components "
              "Probe)");
}

TEST_F(BoundMethods, AMessageSentFromCodeToNoReceiverStaysHarmless) {
    ASSERT_EQ(load(R"([{"name": "Host", "components": [{"type": "Probe"}]}])"), "");
    // The capture inside load() ended with that call, so the message needs one of its own.
    const LogCapture log(backend->world());
    // A name passed at run time is not held to the rule for names in files: the call returns 0 and
    // logs no error.
    EXPECT_EQ(backend->world().sendMessage(*backend->world().findByName("Host"), "Nobody"), 0);
    EXPECT_EQ(log.errors(), "");
}

}  // namespace
}  // namespace tn::test
