// Sprite renderers: where they land on screen, what they draw, and their sorting keys.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/picture_library.h"
#include "engine/render/render_describe.h"
#include "engine/render/sprite_renderer.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// "[x0,y0 x1,y1]" of the only item drawn this frame.
std::string onlyRect(const HeadlessBackend& backend) {
    const auto& items = backend.renderList().items();
    // Any count other than one comes back as text such as "items: 0", so the comparison in the
    // test fails with a readable reason and items[0] is never read from an empty list.
    if (items.size() != 1) return "items: " + std::to_string(items.size());
    const std::string line = describe(items[0]);
    const size_t open = line.find('['), close = line.find(']');
    // The + 1 keeps the closing bracket, so the result has the same form as the rect strings in
    // the cases.
    return line.substr(open, close - open + 1);
}

// One object seen by one camera. The corners in rect are pixels counted from the lower left, since
// moving the object up by a unit raises both y values.
struct Placement {
    const char* what;
    ScreenSize screen;
    Vec3 cameraAt;
    Vec3 position;
    float rotation;
    Vec3 scale;
    const char* rect;
};

class SpritePlacement : public ::testing::TestWithParam<Placement> {};

// The default camera is 10 units high: 72 pixels per unit at 1280x720, 108 at 1920x1080.
TEST_P(SpritePlacement, DrawsAtItsWorldTransformThroughTheCamera) {
    // The square is one unit wide, so each expected rect is the screen centre, plus the object's
    // offset from the camera times the pixels per unit, give or take half the scaled size. For
    // "offset" that is 640 + 2 * 72 = 784 and 360 + 72 = 432, then 36 pixels to either side.
    const Placement& c = GetParam();
    HeadlessOptions options = testOptions(TIDYNEST_ASSET_DIR);
    options.screen = c.screen;
    HeadlessBackend backend(options);
    World& world = backend.world();
    SceneObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<Camera>();
    camera.setPosition(c.cameraAt);
    SceneObject& thing = world.createObject("Thing");
    thing.setPosition(c.position);
    thing.setLocalRotation(c.rotation);
    thing.setLocalScale(c.scale);
    std::string error;
    thing.add<SpriteRenderer>()->setPicture(loadPicture(world, "Pictures/WhiteSquare", error));
    // The render list is filled by a frame, so the objects must be complete before this step.
    backend.stepFrames(1);
    EXPECT_EQ(onlyRect(backend), c.rect);
}

// A turned square is reported by its upright bounding box: 72 * 1.414 is about 102 pixels, hence
// 589 to 691. Moving the camera right by one unit shifts the picture 72 pixels left.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(
        Placement{"centre", {1280, 720}, {}, {}, 0.f, {1, 1, 1}, "[604,324 676,396]"},
        Placement{"offset", {1280, 720}, {}, {2, 1}, 0.f, {1, 1, 1}, "[748,396 820,468]"},
        Placement{"scaled", {1280, 720}, {}, {}, 0.f, {2, 0.5f, 1}, "[568,342 712,378]"},
        Placement{"turned", {1280, 720}, {}, {}, 45.f, {1, 1, 1}, "[589,309 691,411]"},
        Placement{
            "camera moved", {1280, 720}, {1, 0, -10}, {}, 0.f, {1, 1, 1}, "[532,324 604,396]"},
        Placement{"full hd", {1920, 1080}, {}, {1, 1}, 0.f, {1, 1, 1}, "[1014,594 1122,702]"}),
    CaseName());

// Gives each test a fresh world with one object, "Thing", that shows the circle picture.
class SpriteRendererTest : public ::testing::Test {
protected:
    SpriteRendererTest() : backend(testOptions(TIDYNEST_ASSET_DIR)) {
        SceneObject& thing = backend.world().createObject("Thing");
        sprite = thing.add<SpriteRenderer>();
        std::string error;
        sprite->setPicture(loadPicture(backend.world(), "Pictures/Circle", error));
    }
    // Steps a frame on each call, so a change made just before the call is already visible. The
    // pointer leads into that frame's list: use it before stepping again.
    const DrawItem* drawn() {
        backend.stepFrames(1);
        const auto& items = backend.renderList().items();
        return items.empty() ? nullptr : &items[0];
    }
    HeadlessBackend backend;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteRendererTest, DrawsOnlyWhenEnabledActiveAndWithAPicture) {
    ASSERT_NE(drawn(), nullptr);
    EXPECT_EQ(drawn()->picture->path, "Pictures/Circle");
    sprite->setEnabled(false);
    EXPECT_EQ(drawn(), nullptr) << "disabled";
    // Each condition is restored before the next is broken, so a missing item can have just one
    // cause.
    sprite->setEnabled(true);
    sprite->object().setActive(false);
    EXPECT_EQ(drawn(), nullptr) << "inactive object";
    sprite->object().setActive(true);
    sprite->setPicture(nullptr);
    EXPECT_EQ(drawn(), nullptr) << "no picture";
}

TEST_F(SpriteRendererTest, ColourAndLayerChangesShowInTheNextFrame) {
    // The tint is set through the Tintable base to show that the interface reaches the colour the
    // sprite is drawn with.
    Tintable* tint = sprite;
    tint->setTint({1.f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(drawn()->color, (Color{1.f, 0.5f, 0.5f, 0.25f}));

    EXPECT_EQ(sprite->sortingLayerName(), "Default");
    EXPECT_TRUE(sprite->setSortingLayer("MOVE"));
    sprite->sortingOrder = 10;
    EXPECT_EQ(drawn()->key.layerRank, 2);
    EXPECT_EQ(drawn()->key.order, 10);

    EXPECT_FALSE(sprite->setSortingLayer("Top"));
    EXPECT_EQ(sprite->sortingLayerName(), "MOVE") << "an unknown layer changes nothing";
    EXPECT_TRUE(backend.world().log().contains("Thing: no sorting layer named 'Top'"));
}

// One faulty component and a part of the error text it must produce.
struct BadSprite {
    const char* what;
    const char* component;
    const char* expected;
};

class BadSprites : public ::testing::TestWithParam<BadSprite> {};

TEST_P(BadSprites, AreLoadErrorsNamingTheObjectAndField) {
    TempDir dir;
    // The component's JSON is placed inside a scene with a single object; the tail closes the
    // component list, the object, the object list and the scene, in that order.
    dir.write("scenes/Bad.json", std::string(R"({"objects": [{"name": "Lamp", "components": [)") +
                                     GetParam().component + "]}]}");
    // The temporary folder is the whole asset directory here, so a picture path finds nothing. It
    // is declared before the backend and therefore outlives it.
    HeadlessBackend backend(testOptions(dir.path()));
    std::string error;
    EXPECT_FALSE(backend.world().loadSceneNow("Bad", &error));
    // A substring is enough, so a case can spell out the full chain of object, component and field
    // or just the end of it.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSprites,
    ::testing::Values(
        BadSprite{"missing picture", R"({"type": "SpriteRenderer", "picture": "Pictures/Nope"})",
                  "object 'Lamp': component 'SpriteRenderer': field 'picture': "
                  "resources/Pictures/Nope.json: file not found"},
        BadSprite{"picture not a path", R"({"type": "SpriteRenderer", "picture": 3})",
                  "field 'picture': expected a picture path, got an integer"},
        BadSprite{"unknown layer", R"({"type": "SpriteRenderer", "sortingLayer": "Top"})",
                  "field 'sortingLayer': no sorting layer named 'Top'"},
        BadSprite{"particles on an unknown layer",
                  R"({"type": "ParticleSystem", "sortingLayer": "Back"})",
                  "component 'ParticleSystem': field 'sortingLayer': no sorting layer named "
                  "'Back'"}),
    CaseName());

}  // namespace
}  // namespace tn::test
