// Content that would blow the game up is refused with a clear error instead: nesting deeper
// than the stack can take, templates that multiply themselves. Wide objects are found by name
// through an index, which must find what a search one by one finds.

#include <gtest/gtest.h>

#include "core/probe_component.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

std::string repeat(int n, const std::string& text) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// `levels` objects each the only child of the one before.
std::string nestedChildren(int levels) {
    return repeat(levels - 1, R"({"name": "N", "children": [)") + R"({"name": "Deepest"})" +
           repeat(levels - 1, "]}");
}

// An object with a chain of `levels` single children, then edits reaching down the chain one
// "edit" inside the other.
std::string nestedEdits(int levels) {
    return R"({"name": "Top", "children": [)" + nestedChildren(levels / 2) + R"(], "edit": )" +
           repeat(levels / 2 - 2, R"({"N": {"edit": )") + R"({"N": {"tag": "Reached"}})" +
           repeat(levels / 2 - 2, "}}") + "}";
}

struct Nesting {
    const char* what;
    std::string (*object)(int levels);
};

class DeepContent : public ::testing::TestWithParam<Nesting> {};

TEST_P(DeepContent, NestingBeyondTheLimitIsAnErrorNotACrash) {
    TempDir dir;
    dir.write("scenes/Deep.json", "{\"objects\": [" + GetParam().object(10000) + "]}");
    dir.write("scenes/Deepish.json", "{\"objects\": [" + GetParam().object(90) + "]}");
    HeadlessBackend backend(testOptions(dir.path()));
    const LogCapture log(backend.world());
    std::string error;
    EXPECT_FALSE(backend.world().loadSceneNow("Deep", &error));
    EXPECT_NE(error.find("objects nest deeper than 100 levels"), std::string::npos) << error;
    EXPECT_TRUE(backend.world().roots().empty());
    EXPECT_TRUE(backend.world().loadSceneNow("Deepish", &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepContent,
                         ::testing::Values(Nesting{"children", nestedChildren},
                                           Nesting{"edits", nestedEdits}),
                         CaseName());

TEST(TemplateLimits, TemplatesNestSixteenDeepAndNoFurther) {
    TempDir dir;
    // T<i> holds T<i+1>; T<n> is plain.
    const auto chain = [&](int n) {
        for (int i = 0; i < n; ++i)
            dir.write("resources/T" + std::to_string(i) + ".json",
                      R"({"object": {"name": "L", "children": [{"template": "T)" +
                          std::to_string(i + 1) + R"("}]}})");
        dir.write("resources/T" + std::to_string(n) + ".json", R"({"object": {"name": "End"}})");
    };
    HeadlessBackend backend(testOptions(dir.path()));
    const LogCapture log(backend.world());
    std::string error;
    chain(15);
    EXPECT_NE(backend.world().instantiate("T0", nullptr, &error), nullptr) << error;
    chain(16);
    backend.world().resources().clear();
    EXPECT_EQ(backend.world().instantiate("T0", nullptr, &error), nullptr);
    EXPECT_NE(error.find("templates nest too deep"), std::string::npos) << error;
}

TEST(TemplateLimits, ATemplateThatIncludesItselfTenTimesIsRefused) {
    TempDir dir;
    std::string copies;
    for (int i = 0; i < 10; ++i)
        copies += std::string(i ? "," : "") + R"({"template": "Self"})";
    dir.write("resources/Self.json",
              R"({"object": {"name": "Self", "children": [)" + copies + "]}}");
    dir.write("scenes/Room.json", R"({"objects": [{"name": "Shelf", "template": "Self"}]})");
    HeadlessBackend backend(testOptions(dir.path()));
    const LogCapture log(backend.world());
    std::string error;
    EXPECT_FALSE(backend.world().loadSceneNow("Room", &error));
    EXPECT_NE(log.errors().find("more than 50000 objects in one build"), std::string::npos);
    EXPECT_TRUE(backend.world().roots().empty());
    // The count starts again with the next build.
    dir.write("resources/Self.json", R"({"object": {"name": "Self"}})");
    backend.world().resources().clear();
    EXPECT_TRUE(backend.world().loadSceneNow("Room", &error)) << error;
}

// A shelf of `width` children named C0, C1, ... with a second "C1" and then "Reader", whose
// probe refers to its siblings from the top and from itself.
std::string shelf(int width) {
    std::string children;
    for (int i = 0; i < width; ++i)
        children += R"({"name": "C)" + std::to_string(i) + R"("},)";
    return R"({"name": "Shelf", "children": [)" + children +
           R"({"name": "C1", "tag": "Late"},
               {"name": "Reader", "components": [{"type": "Probe", "target": "Shelf/C1",
                "targets": ["Shelf/Moved", "Shelf/C2", "./../C1", "."]}]}])";
}

class WideShelf : public ::testing::TestWithParam<int> {};

// The same edits and references over a shelf too small to index and one that is indexed.
TEST_P(WideShelf, FindsTheFirstChildOfANameAsEditsLeaveIt) {
    TempDir dir;
    // In key order: C0 takes the name C2 ahead of the real C2; "C1" is the first C1, not the
    // late one; "C2" is then the former C0, renamed again.
    dir.write("scenes/Room.json", R"({"objects": [)" + shelf(GetParam()) +
                                      R"(, "edit": {"C0": {"name": "C2"}, "C1": {"tag": "First"},
                                "C2": {"name": "Moved", "tag": "WasC0"}}}]})");
    // A child renamed away is not found by its old name; nor is one that never was.
    dir.write("scenes/Missing.json", R"({"objects": [)" + shelf(GetParam()) +
                                         R"(, "edit": {"C0": {"name": "Gone"}, "C0/": {},
                                "Nobody": {}}}]})");
    HeadlessBackend backend(testOptions(dir.path()));
    registerProbe(backend.world());
    const LogCapture log(backend.world());
    std::string error;
    ASSERT_TRUE(backend.world().loadSceneNow("Room", &error)) << error;
    const SceneObject* shelfObject = backend.world().findByName("Shelf");
    const SceneObject* readerObject = shelfObject->child(GetParam() + 1);
    const Probe* reader = readerObject->get<Probe>();
    ASSERT_EQ(reader->targets.size(), 4u);
    EXPECT_EQ(reader->target.get(), shelfObject->child(1));
    EXPECT_EQ(reader->target->tag(), "First");
    EXPECT_EQ(reader->targets[0].get(), shelfObject->child(0));
    EXPECT_EQ(reader->targets[0]->tag(), "WasC0");
    EXPECT_EQ(reader->targets[1].get(), shelfObject->child(2));
    EXPECT_EQ(reader->targets[1]->tag(), "");
    EXPECT_EQ(reader->targets[2].get(), shelfObject->child(1));
    EXPECT_EQ(reader->targets[3].get(), readerObject);
    EXPECT_EQ(shelfObject->child(GetParam())->tag(), "Late");

    EXPECT_FALSE(backend.world().loadSceneNow("Missing", &error));
    const std::string errors = log.errors();
    EXPECT_NE(errors.find("'edit' names 'C0/', which the object does not have"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("'edit' names 'Nobody', which the object does not have"),
              std::string::npos)
        << errors;
}

INSTANTIATE_TEST_SUITE_P(Widths, WideShelf, ::testing::Values(3, 40));

}  // namespace
}  // namespace tn::test
