// Pictures read from data: the sample pictures, every shape kind, the cache and bad files.

#include <gtest/gtest.h>

#include "engine/render/picture_library.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Each path is loaded twice in one world while the first reference is still held, and both loads
// must give the same reference.
TEST(Pictures, SamplePicturesLoadOnceAndAreShared) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    for (const char* path :
         {"Pictures/Glow", "Pictures/Sparkle", "Pictures/WhiteSquare", "Pictures/Circle"}) {
        std::string error;
        const PictureRef p = loadPicture(backend.world(), path, error);
        ASSERT_NE(p, nullptr) << error;
        EXPECT_EQ(p->path, path);
        EXPECT_FALSE(p->shapes.empty()) << path;
        EXPECT_EQ(loadPicture(backend.world(), path, error), p) << "cached per path";
    }
}

// One file holds all six kinds, in the order the checks index them: 0 rect, 1 roundedRect, 2
// ellipse, 3 polygon, 4 line, 5 glyph. A shape added in the middle shifts the indexes after it.
// The first shape leaves out its colour and so also covers the default.
TEST(Pictures, EveryShapeKindReadsItsOwnKeys) {
    TempDir dir;
    dir.write("resources/Pictures/All.json", R"({"picture": {"size": [2, 1.5], "shapes": [
        {"kind": "rect", "center": [0.1, 0.2], "size": [0.5, 0.25], "rotation": 30},
        {"kind": "roundedRect", "size": [1, 0.6], "radius": 0.3, "color": "#ff000080"},
        {"kind": "ellipse", "color": [0, 0.5, 1]},
        {"kind": "polygon", "points": [[0, 0], [1, 0], [0, 1]]},
        {"kind": "line", "points": [[0, 0], [1, 1]], "width": 0.1},
        {"kind": "glyph", "text": "🧸", "size": [0.8, 0.8]}]}})");
    HeadlessBackend backend(testOptions(dir.path()));
    std::string error;
    // The library path has neither the `resources/` folder nor the `.json` ending; the loader adds
    // both, as the error texts in the tests below show.
    const PictureRef p = loadPicture(backend.world(), "Pictures/All", error);
    ASSERT_NE(p, nullptr) << error;
    EXPECT_EQ(p->size, (Vec2{2.f, 1.5f}));
    ASSERT_EQ(p->shapes.size(), 6u);
    const std::vector<Shape>& s = p->shapes;
    EXPECT_EQ(s[0].kind, Shape::Kind::Rect);
    EXPECT_EQ(s[0].center, (Vec2{0.1f, 0.2f}));
    EXPECT_EQ(s[0].size, (Vec2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(s[0].rotation, 30.f);
    EXPECT_EQ(s[0].color, Color::white()) << "white by default";
    EXPECT_EQ(s[1].kind, Shape::Kind::RoundedRect);
    // A radius of 0.3 is exactly half of the shorter side, 0.6, so this is the largest corner the
    // shape may have. The last bad case has the same radius on a side of 0.4, where half is 0.2,
    // and is refused.
    EXPECT_FLOAT_EQ(s[1].radius, 0.3f);
    // The fourth pair of hex digits is alpha: 80 is 128 of 255, about half.
    EXPECT_EQ(s[1].color, (Color{1.f, 0.f, 0.f, 128.f / 255.f}));
    // An array of three numbers leaves alpha out, and it becomes 1.
    EXPECT_EQ(s[2].color, (Color{0.f, 0.5f, 1.f, 1.f}));
    EXPECT_EQ(s[3].points.size(), 3u);
    EXPECT_FLOAT_EQ(s[4].width, 0.1f);
    EXPECT_EQ(s[5].text, "🧸");
}

struct BadPicture {
    const char* what;
    const char* text;      // the file's content
    const char* expected;  // must appear in the error after the file's name
};

class BadPictures : public ::testing::TestWithParam<BadPicture> {};

// Every case goes through the same steps: the text becomes the only picture in a fresh asset
// folder, the load must return null, and the error must hold both the file's path and the expected
// part.
TEST_P(BadPictures, NameTheFileAndTheShape) {
    TempDir dir;
    dir.write("resources/Pictures/Bad.json", GetParam().text);
    HeadlessBackend backend(testOptions(dir.path()));
    std::string error;
    EXPECT_EQ(loadPicture(backend.world(), "Pictures/Bad", error), nullptr);
    EXPECT_NE(error.find("resources/Pictures/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The cases work inwards, from JSON syntax through the top-level keys and the picture's size to
// single shapes. Shape errors count from 0 and add the kind in brackets, so a bad second shape
// reads `shape 1 (ellipse)`; with no kind given there is only the number. The expected texts are
// matched letter for letter, so rewording an error in the loader means changing it here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictures,
    ::testing::Values(
        BadPicture{"not json", "{\"picture\": ", "not valid JSON"},
        BadPicture{"no picture", R"({"clip": {}})", "expected {\"picture\": {...}}"},
        BadPicture{"unknown top key", R"({"picture": {"shape": []}})", "unknown key 'shape'"},
        BadPicture{"flat size", R"({"picture": {"size": [1, 0]}})", "'size': expected [w, h]"},
        BadPicture{"unknown kind", R"({"picture": {"shapes": [{"kind": "star"}]}})",
                   "shape 0 (star): 'kind'"},
        BadPicture{"missing kind", R"({"picture": {"shapes": [{"size": [1, 1]}]}})",
                   "shape 0: 'kind' is missing"},
        BadPicture{
            "key of another kind",
            R"({"picture": {"shapes": [{"kind": "rect"}, {"kind": "ellipse", "radius": 1}]}})",
            "shape 1 (ellipse): 'radius': unknown key for a ellipse"},
        BadPicture{"bad colour",
                   R"({"picture": {"shapes": [{"kind": "rect", "color": "#12345"}]}})",
                   "shape 0 (rect): 'color': expected a colour"},
        BadPicture{"two-point polygon",
                   R"({"picture": {"shapes": [{"kind": "polygon", "points": [[0, 0], [1, 1]]}]}})",
                   "shape 0 (polygon): 'points': a polygon needs at least 3"},
        BadPicture{"bad point",
                   R"({"picture": {"shapes": [{"kind": "line", "points": [[0, 0], [1]]}]}})",
                   "shape 0 (line): 'points': point 1: expected [x, y]"},
        BadPicture{"glyph without text", R"({"picture": {"shapes": [{"kind": "glyph"}]}})",
                   "shape 0 (glyph): 'text'"},
        BadPicture{"corner too round",
                   R"({"picture": {"shapes": [{"kind": "roundedRect", "size": [1, 0.4],
                       "radius": 0.3}]}})",
                   "shape 0 (roundedRect): 'radius': more than half"}),
    CaseName());

// A missing file must be told apart from a broken one, so the message is checked up to its reason.
// For the path with `..` only the null result is checked.
TEST(Pictures, AMissingPictureNamesItsFile) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    std::string error;
    EXPECT_EQ(loadPicture(backend.world(), "Pictures/Nope", error), nullptr);
    EXPECT_NE(error.find("resources/Pictures/Nope.json: file not found"), std::string::npos)
        << error;
    EXPECT_EQ(loadPicture(backend.world(), "../Pictures/Glow", error), nullptr)
        << "paths cannot leave the assets";
}

}  // namespace
}  // namespace tn::test
