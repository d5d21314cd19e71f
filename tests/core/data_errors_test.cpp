// Bad content is a clear error that names the file, the object and the field.

#include <gtest/gtest.h>

#include "core/probe_component.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

struct BadData {
    const char* what;
    // Pasted in as the value of "objects", so it must be a complete JSON array, brackets included.
    const char* objects;       // the scene's "objects" array
    // Matched as a substring, so a case may leave out the file name or the end of the message.
    const char* expectedText;  // must appear in the logged error
};

class DataErrors : public ::testing::TestWithParam<BadData> {};

// Loads a good scene first, then asks for the bad one, and checks both the logged message and that
// the good scene is still in place.
TEST_P(DataErrors, NameTheFileObjectAndField) {
    TempDir dir;
    dir.write("scenes/Bad.json", std::string("{\"objects\": ") + GetParam().objects + "}");
    dir.write("scenes/Good.json", R"({"objects": [{"name": "Fine"}]})");
    // Both closing braces are missing on purpose. The file is written for every case, but just the
    // last one refers to it.
    dir.write("resources/Things/Torn.json", R"({"object": {"name": "Torn")");
    HeadlessBackend backend(testOptions(dir.path()));
    // Probe has to be a known type here, or the cases about its fields would stop at "unknown
    // component type" instead.
    registerProbe(backend.world());
    ASSERT_TRUE(backend.world().loadSceneNow("Good"));
    // Capturing starts after the good scene has loaded, so the errors read below come from the bad
    // one.
    const LogCapture log(backend.world());
    backend.world().loadScene("Bad");
    // loadScene is followed by a frame before anything is checked, unlike loadSceneNow above,
    // whose result is used at once.
    backend.stepFrames(1);
    const std::string errors = log.errors();
    EXPECT_NE(errors.find(GetParam().expectedText), std::string::npos) << errors;
    EXPECT_EQ(backend.world().sceneName(), "Good") << "a bad scene is not loaded";
    // The name alone could survive a half-done switch, so an object of the old scene is looked up
    // as well.
    EXPECT_NE(backend.world().findByName("Fine"), nullptr);
}

// The messages narrow down from file to object path, component, field and element. Nested objects
// are named by their path from the root, so B under A is 'A/B'. Elements count from 0: in
// "targets": [3] the faulty value 3 is element 0. Where a field takes a fixed set of names, the
// message lists them, so adding a name to such a set changes the expected text here. The last case
// gives its object no name and the template cannot be read, so 'Torn' is the last part of the
// template path.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataErrors,
    ::testing::Values(
        BadData{"unknown field",
                R"([{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}])",
                "scenes/Bad.json: object 'A': component 'Probe' has no field 'lable'"},
        BadData{"wrong type", R"([{"name": "A", "children": [{"name": "B",
                 "components": [{"type": "Probe", "count": "three"}]}]}])",
                "scenes/Bad.json: object 'A/B': component 'Probe': field 'count': expected an "
                "integer, got a string"},
        BadData{"unresolved reference",
                R"([{"name": "A", "components": [{"type": "Probe", "target": "Canvas/Nope"}]}])",
                "scenes/Bad.json: object 'A': component 'Probe': field 'target': no object at "
                "path 'Canvas/Nope'"},
        BadData{"bad element",
                R"([{"name": "A", "components": [{"type": "Probe", "targets": [3]}]}])",
                "field 'targets': element 0: expected an object path"},
        BadData{"unknown value name",
                R"([{"name": "A", "components": [{"type": "Canvas", "renderMode": "Flat"}]}])",
                "scenes/Bad.json: object 'A': component 'Canvas': field 'renderMode': expected a "
                "canvas mode (ScreenOverlay, WorldSpace), got 'Flat'"},
        BadData{"value name of the wrong kind",
                R"([{"name": "A", "components": [{"type": "Text", "alignment": 4}]}])",
                "field 'alignment': expected a text placement (TopLeft, Top, TopRight, Left, "
                "Center, Right, BottomLeft, Bottom, BottomRight), got an integer"},
        BadData{"entry that is no object", R"([3])",
                "scenes/Bad.json: the top level: an object must be a JSON object"},
        BadData{"unknown component", R"([{"name": "A", "components": [{"type": "Sprocket"}]}])",
                "scenes/Bad.json: object 'A': unknown component type 'Sprocket'"},
        BadData{"unknown key", R"([{"name": "A", "positon": [1, 2]}])",
                "scenes/Bad.json: object 'A': unknown key 'positon'"},
        BadData{"unknown layer", R"([{"name": "A", "layer": "Lava"}])",
                "object 'A': 'layer' must name a physics layer"},
        BadData{"override of a missing component",
                R"([{"name": "A", "set": {"Probe": {"count": 1}}}])",
                "object 'A': 'set' names component 'Probe', which the object does not have"},
        BadData{
            "edit of a missing child",
            R"([{"name": "A", "children": [{"name": "B"}], "edit": {"B/C": {"active": false}}}])",
            "scenes/Bad.json: object 'A': 'edit' names 'B/C', which the object does not have"},
        BadData{"edit that is no object",
                R"([{"name": "A", "children": [{"name": "B"}], "edit": {"B": true}}])",
                "object 'A': 'edit' of 'B' must be an object"},
        BadData{"edit with a template",
                R"([{"name": "A", "children": [{"name": "B"}],
                     "edit": {"B": {"template": "Things/Box"}}}])",
                "object 'A/B': an edit cannot replace the object by a template"},
        BadData{"bad key in an edit",
                R"([{"name": "A", "children": [{"name": "B"}], "edit": {"B": {"colour": 1}}}])",
                "scenes/Bad.json: object 'A/B': unknown key 'colour'"},
        BadData{"missing template",
                R"([{"name": "Shelf", "children": [{"name": "A", "template": "Things/Ghost"}]}])",
                "scenes/Bad.json: object 'Shelf/A': template 'Things/Ghost': "
                "resources/Things/Ghost.json: file not found"},
        BadData{"template that cannot be built", R"([{"template": "Things/Torn"}])",
                "scenes/Bad.json: object 'Torn': template 'Things/Torn': resources/Things/"
                "Torn.json: not valid JSON"}),
    CaseName());

// Calls instantiate directly, without a scene, so the messages begin with the template's own file
// and arrive in the caller's string. Each refusal must give null together with the full text,
// compared here exactly and not as a substring.
TEST(DataErrorsTemplate, ABadTemplateGivesNoInstanceAndNamesTheFile) {
    TempDir dir;
    dir.write(
        "resources/Broken.json",
        R"({"object": {"name": "Broken", "components": [{"type": "Probe", "speed": true}]}})");
    dir.write("resources/Torn.json", R"({"object": {"name": "Torn")");
    // A valid "object" with an extra key beside it, whereas Flat below has no "object" at all; the
    // two mistakes get different messages.
    dir.write("resources/Extra.json", R"({"object": {"name": "Extra"}, "objects": []})");
    dir.write("resources/Flat.json", R"({"objects": [{"name": "Flat"}]})");
    HeadlessBackend backend(testOptions(dir.path()));
    registerProbe(backend.world());
    // One string serves all four calls, so each failure has to replace the text of the one before
    // and not add to it.
    std::string error;
    EXPECT_EQ(backend.world().instantiate("Broken", nullptr, &error), nullptr);
    EXPECT_EQ(error,
              "resources/Broken.json: object 'Broken': component 'Probe': field 'speed': expected "
              "a number, got a boolean");
    EXPECT_EQ(backend.world().instantiate("Torn", nullptr, &error), nullptr);
    // The file holds 26 characters, so column 27 is the place just after its end, where the
    // closing brace was expected.
    EXPECT_EQ(error,
              "resources/Torn.json: not valid JSON, line 1, column 27: syntax error while parsing "
              "object - unexpected end of input; expected '}'");
    EXPECT_EQ(backend.world().instantiate("Extra", nullptr, &error), nullptr)
        << "an unknown key refuses a template as it refuses a scene";
    EXPECT_EQ(error, "resources/Extra.json: unknown key 'objects'");
    EXPECT_EQ(backend.world().instantiate("Flat", nullptr, &error), nullptr);
    EXPECT_EQ(error, "resources/Flat.json: expected {\"object\": {...}}");
    // No scene was loaded in this world, so a root found here would be left over from a failed
    // call. Broken is the telling case, as its fault lies in a component field inside an otherwise
    // well-formed object.
    EXPECT_TRUE(backend.world().roots().empty());
}

}  // namespace
}  // namespace tn::test
