// The frame's render list: sort keys, hierarchy order, and a small scene's list against its
// stored text.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/picture_library.h"
#include "engine/render/render_describe.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// An item with the given sort key. The id travels in the size, which the sort does not look at,
// and is read back from there afterwards.
DrawItem keyed(int space, int layer, int order, float depth, uint64_t sequence, float id) {
    DrawItem d;
    d.key = {space, layer, order, depth, sequence};
    d.size = {id, id};
    return d;
}

// The items are added more or less from last drawn to first, so a sort that did nothing would
// fail. Each pair of neighbours in the result is settled by one part of the key, with every
// earlier part equal.
TEST(RenderListSort, SpaceThenLayerThenOrderThenDepthThenSequenceAndStable) {
    RenderList list;
    list.add(keyed(1, 0, 0, 5, 1, 1));   // overlay above every world layer
    list.add(keyed(0, 3, -5, 5, 9, 2));  // a later layer above any order
    list.add(keyed(0, 0, 7, 5, 1, 3));   // a higher order above any depth
    list.add(keyed(0, 0, 2, -1, 1, 8));  // nearer the camera above a later sequence
    list.add(keyed(0, 0, 2, 0, 8, 4));
    list.add(keyed(0, 0, 2, 0, 3, 5));
    list.add(keyed(0, 0, 2, 0, 3, 6));  // equal keys keep the order they were added in
    list.add(keyed(0, 0, 2, 0, 3, 7));
    list.add(keyed(0, 0, 2, 0.1f, 9, 9));  // farther away under all of them
    list.sort();
    // One digit for each item, so the ids must stay below 10 for the string to be read item by
    // item.
    std::string ids;
    for (const DrawItem& d : list.items())
        ids += std::to_string(static_cast<int>(d.size.x));
    // From the bottom up: 9 is farthest away; 5, 6 and 7 share sequence 3 and keep their order; 4
    // has sequence 8; 8 is nearer at depth -1; 3 has order 7; 2 is in layer 3; 1 is in space 1.
    EXPECT_EQ(ids, "956748321");
}

// The child is made first and gets its renderer first, then moves under the parent. Whatever order
// creation gave, the parent must come first in the list and so be drawn under its child.
TEST(RenderListSort, EqualKeysDrawInHierarchyOrderNotCreationOrder) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    World& world = backend.world();
    std::string error;
    const PictureRef circle = loadPicture(world, "Pictures/Circle", error);
    SceneObject& older = world.createObject("Older");
    older.add<SpriteRenderer>()->setPicture(circle);
    SceneObject& parent = world.createObject("Parent");
    parent.add<SpriteRenderer>()->setPicture(circle);
    older.setParent(&parent);
    backend.stepFrames(1);
    const std::string text = describe(backend.renderList());
    // Found at 0 means that the text begins with it. The space after the name keeps a longer path,
    // such as "Parent/Older", from matching.
    EXPECT_EQ(text.find("0 picture Parent "), 0u) << text;
    EXPECT_NE(text.find("1 picture Parent/Older "), std::string::npos) << text;
}

TEST(RenderListSort, AnObjectDestroyedAfterTheListWasBuiltReadsAsGone) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    std::string error;
    SceneObject& cup = backend.world().createObject("Cup");
    cup.add<SpriteRenderer>()->setPicture(loadPicture(backend.world(), "Pictures/Circle", error));
    cup.destroy();  // drawn at step 7, destroyed at step 9 of the same frame
    // The item stays in the list after its object has gone, so whoever reads the list after the
    // frame must allow for a source that is no longer there.
    backend.stepFrames(1);
    EXPECT_EQ(describe(backend.renderList()).find("0 picture (gone) "), 0u);
}

// The render system remembers what draws; every change of the scene must still reach the list.
TEST(RenderListSort, TheListFollowsTheSceneAsItChanges) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    World& world = backend.world();
    std::string error;
    const PictureRef circle = loadPicture(world, "Pictures/Circle", error);
    SceneObject& cup = world.createObject("Cup");
    cup.add<SpriteRenderer>()->setPicture(circle);
    SceneObject& jug = world.createObject("Jug");
    jug.add<SpriteRenderer>()->setPicture(circle);
    SceneObject& bowl = world.createObject("Bowl");
    // Steps one frame and gives the paths of what was drawn, bottom first, with a space after
    // each. Every call moves the world on by a frame, which matters for the destroyed jug below.
    const auto drawn = [&] {
        backend.stepFrames(1);
        std::string names;
        for (const DrawItem& d : backend.renderList().items())
            names += (d.source ? d.source->path() : "(none)") + " ";
        return names;
    };
    EXPECT_EQ(drawn(), "Cup Jug ");
    // Each change below is followed by a frame of its own, so a failure names the one kind of
    // change that did not reach the list.
    cup.setActive(false);
    EXPECT_EQ(drawn(), "Jug ") << "an object switched off";
    cup.setActive(true);
    bowl.add<SpriteRenderer>()->setPicture(circle);
    EXPECT_EQ(drawn(), "Cup Jug Bowl ") << "back on, and a renderer added to a drawn scene";
    jug.get<SpriteRenderer>()->setEnabled(false);
    EXPECT_EQ(drawn(), "Cup Bowl ") << "a renderer switched off";
    jug.get<SpriteRenderer>()->setEnabled(true);
    // The cup was made before the jug and the bowl, but as the bowl's child it now comes after
    // both.
    cup.setParent(&bowl);
    EXPECT_EQ(drawn(), "Jug Bowl Bowl/Cup ") << "a child draws over its new parent";
    jug.destroy();  // at the end of the frame
    // The result is dropped: the jug is destroyed only when this frame ends and may still be in
    // its list. The next frame is the first that must be without it.
    drawn();
    EXPECT_EQ(drawn(), "Bowl Bowl/Cup ");
    // Given its parent as it is made, with no setParent later; it comes after the cup as the
    // bowl's newest child.
    world.createObject("Plate", &bowl).add<SpriteRenderer>()->setPicture(circle);
    EXPECT_EQ(drawn(), "Bowl Bowl/Cup Bowl/Plate ") << "made in play, below a drawn object";
}

// The render system keeps last frame's order and moves only what changed: after any mix of
// changes the list must be the one a full sort of the frame's items gives.
TEST(RenderListSort, AKeptOrderIsAlwaysTheFullSortOfTheFrame) {
    // Changes sprites at random for 120 frames and after each compares the render system's list
    // with one built here from the scene alone, which remembers nothing from frame to frame.
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    World& world = backend.world();
    std::string error;
    const PictureRef circle = loadPicture(world, "Pictures/Circle", error);
    const std::vector<std::string> layers = world.system<RenderSystem>()->sortingLayers().names();
    // The changes below pick a layer from indices 0 to 2.
    ASSERT_GE(layers.size(), 3u);
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 24; ++i) {
        // Every third object is a child of the one before it: 2 of 1, 5 of 4, up to 23 of 22. The
        // rest stand at the top, so the scene order is not simply a flat row.
        SceneObject* parent = i % 3 == 2 ? &sprites[i - 1]->object() : nullptr;
        SceneObject& o = world.createObject("S" + std::to_string(i), parent);
        sprites.push_back(o.add<SpriteRenderer>());
        sprites.back()->setPicture(circle);
    }
    // Two renderers on one object: equal keys, drawn in the order of the components.
    SpriteRenderer* second = sprites[4]->object().add<SpriteRenderer>();
    second->setPicture(circle);
    second->color = {1.f, 0.f, 0.f, 1.f};
    sprites.push_back(second);

    // A fixed seed: the same changes come on every run, so a frame that fails can be met again.
    Random random(7);
    for (int frame = 0; frame < 120; ++frame) {
        // Frames 0, 10, 20 and so on take 12 changes, the others 0 to 2. So the kept order meets
        // large shuffles, small moves and frames in which nothing changes at all.
        const int changes = frame % 10 == 0 ? 12 : random.range(0, 3);
        for (int c = 0; c < changes; ++c) {
            // The upper end of a range is left out: there are 25 sprites, 24 from the loop and the
            // second one, and the index goes from 0 to 24. One sprite may be picked more than once
            // in a frame.
            SpriteRenderer* s = sprites[static_cast<size_t>(random.range(0, 25))];
            switch (random.range(0, 4)) {
                case 0:
                    s->setSortingLayer(layers[static_cast<size_t>(random.range(0, 3))]);
                    break;
                case 1:
                    s->sortingOrder = random.range(-2, 3);
                    break;
                case 2: {
                    Vec3 p = s->object().localPosition();
                    p.z = static_cast<float>(random.range(-1, 2));
                    s->object().setLocalPosition(p);
                    break;
                }
                default:
                    // Turns the object's own flag, which may be one below a switched-off parent;
                    // nothing then shows until the parent is back on. For object 4 it takes both
                    // of its renderers and its child with it.
                    s->object().setActive(!s->object().activeFlag());
                    break;
            }
        }
        backend.stepFrames(1);
        // From scratch: every drawn renderer in scene order, stably sorted by its key.
        struct Expected {
            DrawOrder key;
            const SceneObject* object;
            float red;
        };
        std::vector<Expected> expected;
        visitInSceneOrder(world, [&](SceneObject& o, uint64_t place) {
            // Leaves this object only; the walk goes on. It asks about the whole chain of parents,
            // unlike the flag turned above.
            if (!o.activeInScene()) return;
            for (SpriteRenderer* r : o.getAll<SpriteRenderer>()) {
                // The key comes fresh from the renderer and its sequence from the walk, so nothing
                // the render system has stored can leak into the expected order.
                DrawOrder key = r->drawOrder();
                key.sequence = place;
                expected.push_back({key, &o, r->color.r});
            }
        });
        // Stable, because two renderers on one object share a place and can have equal keys; they
        // must keep the order of their components.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return drawsBefore(a.key, b.key); });
        const auto& items = backend.renderList().items();
        // Fatal, since the loop below indexes `expected` by the length of the list.
        ASSERT_EQ(items.size(), expected.size()) << "frame " << frame;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].source, expected[i].object) << "frame " << frame << ", item " << i;
            EXPECT_EQ(items[i].color.r, expected[i].red) << "frame " << frame << ", item " << i;
        }
    }
}

// No scene is loaded, so there is no main camera to give a colour; the list must still carry the
// screen's size and an opaque black.
TEST(RenderListFrame, CarriesTheScreenAndClearsToBlackWithoutAMainCamera) {
    HeadlessOptions options = testOptions(TIDYNEST_ASSET_DIR);
    options.screen = {640, 480};
    HeadlessBackend backend(options);
    backend.stepFrames(1);
    const RenderList& list = backend.renderList();
    EXPECT_EQ(list.width, 640);
    EXPECT_EQ(list.height, 480);
    EXPECT_EQ(list.clearColor, (Color{0.f, 0.f, 0.f, 1.f}));
}

// The whole file as a string. A file that cannot be opened reads as empty, so a golden test
// without its file fails with the full text shown as the difference.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds a backend of its own each time, so that a second call repeats the whole run from the
// start and shares no world with the first.
std::string showroomList() {
    HeadlessOptions options = testOptions(TIDYNEST_ASSET_DIR);
    options.assetOverlays = {testData("render")};
    HeadlessBackend backend(options);
    std::string error;
    // Not fatal: a fatal assertion needs a function that returns nothing, and this one returns the
    // text.
    EXPECT_TRUE(backend.world().loadSceneNow("Showroom", &error)) << error;
    backend.stepFrames(2);
    const RenderSystem* render = backend.world().system<RenderSystem>();
    const RenderList& list = backend.renderList();
    char frame[96];
    // Three decimals, so a change of the clear colour smaller than that does not touch the stored
    // text.
    std::snprintf(frame, sizeof frame, "frame %dx%d clear %.3f %.3f %.3f %.3f\n", list.width,
                  list.height, static_cast<double>(list.clearColor.r),
                  static_cast<double>(list.clearColor.g), static_cast<double>(list.clearColor.b),
                  static_cast<double>(list.clearColor.a));
    return frame + describe(list, &render->sortingLayers());
}

// Set TN_UPDATE_GOLDEN=1 to rewrite the stored text after a deliberate change.
TEST(RenderListGolden, ShowroomSceneMatchesItsStoredListOnEveryRun) {
    const std::string golden = testData("render/Showroom.golden.txt");
    const std::string first = showroomList();
    // The stream is a temporary: it is written out and closed when this statement ends, before the
    // next line reads the same file. A run that rewrites the text therefore compares it with
    // itself and passes.
    if (std::getenv("TN_UPDATE_GOLDEN")) std::ofstream(golden) << first;
    EXPECT_EQ(first, readFile(golden));
    EXPECT_EQ(showroomList(), first) << "the same seed draws the same list";
}

}  // namespace
}  // namespace tn::test
