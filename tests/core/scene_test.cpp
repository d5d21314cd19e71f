// Scenes and templates from data: loading, survivors, lookups, references, messages.

#include <gtest/gtest.h>

#include "core/probe_component.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {
namespace {

// Gives each test a world of its own with the Hall scene already loaded from the core test data.
// Loads asked for with loadScene() wait for a frame, so those tests step the backend before they
// look; loadSceneNow() has done its work when it returns. What the hooks did is read back from the
// world's log, where a probe's lines start with its label.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() : backend(testOptions(testData("core"))) {
        // Comes before the load: the Hall's objects carry probes, and the world has to know the
        // type by then.
        registerProbe(world());
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Hall", &error)) << error;
    }
    World& world() { return backend.world(); }
    HeadlessBackend backend;
};

// A path without a leading slash may begin at any depth, so "PopUps/PopUpPause" is found although
// PopUps hangs below Canvas. With the slash the first name has to be a root. Inactivity counts
// from above too: Text is missed because its parent PopUpMessage is inactive.
TEST_F(SceneTest, PathLookupSkipsInactiveObjects) {
    EXPECT_NE(world().find("PopUps/PopUpPause"), nullptr);
    EXPECT_NE(world().find("/Canvas/PopUps/PopUpPause"), nullptr);
    EXPECT_EQ(world().find("/PopUps/PopUpPause"), nullptr) << "a leading / starts at a root";
    EXPECT_EQ(world().find("PopUps/PopUpMessage"), nullptr) << "inactive";
    EXPECT_EQ(world().find("PopUpMessage/Text"), nullptr) << "below an inactive object";
    SceneObject* hidden = world().findIncludingInactive("/Canvas/PopUps/PopUpMessage/Text");
    ASSERT_NE(hidden, nullptr) << "tools may look for what is hidden";
    EXPECT_EQ(hidden->path(), "Canvas/PopUps/PopUpMessage/Text");
    EXPECT_EQ(world().findIncludingInactive("PopUpMessage/Text"), hidden);
    EXPECT_EQ(world().findIncludingInactive("/PopUps/PopUpMessage"), nullptr);
    SceneObject* popups = world().find("Canvas/PopUps");
    ASSERT_NE(popups, nullptr);
    SceneObject* message = popups->findChild("PopUpMessage");
    ASSERT_NE(message, nullptr) << "children by name include inactive ones";
    // Takes effect at once: the same two lookups that gave null above now succeed without a frame
    // in between.
    message->setActive(true);
    EXPECT_EQ(world().find("PopUps/PopUpMessage"), message);
    EXPECT_EQ(world().find("PopUpMessage/Text"), message->child(0));
    EXPECT_EQ(world().findWithTag("POPUP")->name(), "PopUpPause");
    EXPECT_EQ(world().findByName("BlockAll")->path(), "Canvas/BlockAll");
    EXPECT_EQ(world().mainCameraObject()->name(), "Main Camera");
}

// The Hall's BlockAll probe refers to PopUpMessage and its Text, which find() would miss while
// inactive. References therefore resolve by a wider search than find() does, and a list keeps the
// order of its entries.
TEST_F(SceneTest, ReferencesResolveByPathIncludingInactiveTargets) {
    Probe* block = world().find("BlockAll")->get<Probe>();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->target);
    EXPECT_EQ(block->target->name(), "PopUpMessage");
    ASSERT_EQ(block->targets.size(), 3u);
    EXPECT_EQ(block->targets[0]->name(), "Canvas");
    EXPECT_EQ(block->targets[1]->name(), "Main Camera");
    EXPECT_EQ(block->targets[2]->name(), "Text");
    EXPECT_EQ(block->object().position(), (Vec3{1, 2, 0}));
}

TEST_F(SceneTest, SurvivorsStayAcrossASceneLoadEverythingElseIsReplaced) {
    SceneObject* keeper = world().findByName("Keeper");
    keeper->keepAcrossScenes();
    SceneObject* block = world().findByName("BlockAll");
    // Taken before the load, because the raw block pointer must not be used once the object is
    // gone. The reference can still be asked, and turns false.
    const ObjectRef blockRef(block);
    ASSERT_TRUE(world().loadScene("Garden"));
    EXPECT_NE(world().findByName("BlockAll"), nullptr) << "the load happens in the next frame";
    // Empties the log after the request, so the checks below see just what the one stepped frame
    // wrote.
    world().log().clear();
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Garden");
    EXPECT_EQ(world().findByName("Keeper"), keeper);
    EXPECT_FALSE(blockRef) << "references to replaced objects read as empty";
    EXPECT_NE(world().findByName("Bench"), nullptr);
    EXPECT_TRUE(world().log().contains("block:destroyed"));
    EXPECT_TRUE(world().log().contains("keeper:loaded Garden"));
    EXPECT_TRUE(world().log().contains("garden:loaded Garden"));
    // The new scene's first-frame hook runs in the same frame that loads it, since a single frame
    // was stepped.
    EXPECT_TRUE(world().log().contains("garden:first"));
    EXPECT_FALSE(world().log().contains("keeper:destroyed"));
}

// On its way out, writes the roots it can still see whose names start with "W"; one may make
// a root of its own as it goes.
class RootWitness : public Component {
public:
    bool makesRoot = false;
    // Reads the root list in the middle of the teardown, so the line shows what is still listed at
    // that moment. The name filter leaves out the Hall's own roots.
    void onDestroyed() override {
        std::string seen = object().name() + " sees";
        for (const auto& r : world().roots())
            if (r->name().starts_with("W")) seen += " " + r->name();
        world().log().info(seen);
        // Adds to the root list while the scene change is working through it. The line above is
        // already written, so Wnew first shows up in the line of the next root to go.
        if (makesRoot) world().createObject("Wnew");
    }
};

// The expected lines follow from the order of creation. W1 goes first and no longer sees itself;
// Wkept survives, so it writes no line but is seen by the others. W2 goes next and makes Wnew,
// which W3 and W4 then see at the end of the list. Wnew has no witness and stays silent.
TEST_F(SceneTest, ASceneChangeTearsRootsDownInTheirOrderEachSeeingTheOnesStillToGo) {
    for (const char* name : {"W1", "Wkept", "W2", "W3", "W4"})
        world().createObject(name).add<RootWitness>();
    world().findByName("Wkept")->keepAcrossScenes();
    // W2 sits in the middle on purpose: roots are still to be torn down after the new one appears.
    world().findByName("W2")->get<RootWitness>()->makesRoot = true;
    world().log().clear();
    ASSERT_TRUE(world().loadSceneNow("Garden"));
    const std::vector<std::string> expected = {"W1 sees Wkept W2 W3 W4", "W2 sees Wkept W3 W4",
                                               "W3 sees Wkept W4 Wnew", "W4 sees Wkept Wnew"};
    std::vector<std::string> seen;
    // Keeps the witnesses' lines and drops what the Hall's and Garden's own components log during
    // the change.
    for (const auto& line : world().log().lines())
        if (line.text.starts_with("W")) seen.push_back(line.text);
    EXPECT_EQ(seen, expected);
    // What was made during the change stays, after the survivors and before the new scene.
    std::vector<std::string> names;
    for (const auto& r : world().roots()) {
        // The stored index has to match the place in the list, also after roots were taken out and
        // added: names.size() is the number of roots passed so far.
        EXPECT_EQ(r->siblingIndex(), names.size()) << r->name();
        names.push_back(r->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Wkept", "Wnew", "Main Camera", "Bench"}));
}

TEST_F(SceneTest, AMissingSceneKeepsTheCurrentOne) {
    std::string error;
    // The failure is reported by the call itself, not in the frame where a load would happen.
    EXPECT_FALSE(world().loadScene("Nowhere", &error));
    EXPECT_NE(error.find("scenes/Nowhere.json"), std::string::npos) << error;
    // A frame in which a wrongly queued load would run; the Hall has to outlive it.
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Hall");
    EXPECT_FALSE(world().loadScene("../secrets", &error)) << "paths cannot leave the assets";
}

TEST_F(SceneTest, TemplateInstancesAreIndependentDeepCopies) {
    SceneObject* a = world().instantiate("Things/Box");
    SceneObject* b = world().instantiate("Things/Box");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Probe* pa = a->get<Probe>();
    Probe* pb = b->get<Probe>();
    EXPECT_EQ(pa->count, 3);
    EXPECT_EQ(pa->offset, (Vec3{1, 2, 0}));
    EXPECT_EQ(pa->target.get(), a->child(0)) << "a relative reference points into its own copy";
    EXPECT_EQ(pb->target.get(), b->child(0));
    // From here a is changed and b is read: its count, its child's name and its scale must still
    // be the template's. Any data shared between the copies would show up as a's new value.
    pa->count = 9;
    a->child(0)->setName("Opened");
    a->setLocalScale({1, 1, 1});
    EXPECT_EQ(pb->count, 3);
    EXPECT_EQ(b->child(0)->name(), "Lid");
    EXPECT_EQ(b->localScale(), (Vec3{2, 3, 1}));
    EXPECT_FLOAT_EQ(b->localRotation(), 45.f);
}

// The crate's Lid and offset are those Things/Box has in the test above, while count goes from 3
// to 7. The Lid that came with the inner template stands before the crate's own Label, and the
// reference to it points into this copy.
TEST_F(SceneTest, TemplatesNestAndTakeOverrides) {
    SceneObject* parent = world().findByName("Canvas");
    std::string error;
    SceneObject* crate = world().instantiate("Things/Crate", parent, &error);
    ASSERT_NE(crate, nullptr) << error;
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->parent(), parent);
    EXPECT_EQ(crate->localPosition(), (Vec3{5, 0, 0}));
    ASSERT_EQ(crate->childCount(), 2u);
    EXPECT_EQ(crate->child(0)->name(), "Lid");
    EXPECT_EQ(crate->child(1)->name(), "Label");
    EXPECT_EQ(crate->get<Probe>()->target.get(), crate->child(0));
    EXPECT_EQ(crate->get<Probe>()->count, 7) << "'set' gives the copy's component new values";
    EXPECT_EQ(crate->get<Probe>()->offset, (Vec3{1, 2, 0})) << "other fields keep the template's";
}

// The shelf changes a child it was given instead of adding one: Lid becomes Top, is switched off
// and moved, and gets a probe and a child. The old name then finds nothing, but the template's
// reference to that child still leads to it under its new name.
TEST_F(SceneTest, AnInstanceEditsTheChildrenItsTemplateGaveIt) {
    std::string error;
    SceneObject* shelf = world().instantiate("Things/Shelf", nullptr, &error);
    ASSERT_NE(shelf, nullptr) << error;
    SceneObject* top = shelf->findChild("Top");
    ASSERT_NE(top, nullptr) << "the template's Lid, renamed";
    EXPECT_EQ(shelf->findChild("Lid"), nullptr);
    EXPECT_FALSE(top->activeFlag());
    EXPECT_EQ(top->localPosition(), (Vec3{0, 2, 0}));
    ASSERT_NE(top->get<Probe>(), nullptr);
    EXPECT_EQ(top->get<Probe>()->target.get(), shelf->findChild("Label"))
        << "references in an edit resolve from the edited child";
    ASSERT_NE(shelf->findChild("Top/Book"), nullptr) << "a child added by the edit";
    EXPECT_EQ(shelf->findChild("Top/Book")->get<Probe>()->label, "book") << "edits nest";
    EXPECT_NE(shelf->findChild("Label/Ink"), nullptr);
    EXPECT_EQ(shelf->get<Probe>()->target.get(), top) << "the template's own reference holds";
}

// sendMessage() returns how many components take the message, and they are called in the order
// they were added. Zero is a normal answer: nothing is logged for it.
TEST_F(SceneTest, MessagesReachEveryReceiverAndAMissingReceiverIsNoError) {
    SceneObject& o = world().createObject("Twins");
    o.add<Probe>()->label = "one";
    o.add<Probe>()->label = "two";
    LogCapture log(world());
    EXPECT_EQ(world().sendMessage(o, "Ping"), 2);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"one:ping", "two:ping"}));
    EXPECT_EQ(world().sendMessage(o, "NobodyListens", 5), 0);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(world().sendMessage(o, "Take", Value(Vec3{7, 0, 0})), 2);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"one:take 7", "two:take 7"}));
    // A mark in the log, so that since() returns just the lines of the next call. Whole lines are
    // needed here because the level is checked, not only the text.
    const size_t before = world().log().total();
    // Take wants a Vec3 and gets nothing. Both probes still count as receivers, so the result is 2
    // although each logs a warning; the return value does not tell whether the calls went through.
    EXPECT_EQ(world().sendMessage(o, "Take"), 2);
    const std::vector<LogLine> wrong = world().log().since(before);
    ASSERT_EQ(wrong.size(), 2u);
    EXPECT_EQ(wrong[0].level, LogLevel::Warning) << "wrong argument type is logged";
    o.setActive(false);
    EXPECT_EQ(world().sendMessage(o, "Ping"), 0) << "inactive objects get no messages";
}

TEST_F(SceneTest, ReparentingKeepsTheWorldTransformOrTheLocalOne) {
    SceneObject& a = world().createObject("A");
    a.setPosition({3, 4, 0});
    a.setLocalRotation(90);
    a.setLocalScale({2, 2, 1});
    SceneObject& b = world().createObject("B");
    b.setPosition({1, 1, 0});
    // Keeps the world transform by default, so b's local one is worked out anew. Its offset from a
    // is (-2, -3); turned back by 90 degrees that is (-3, 2), and divided by the scale of 2 it is
    // (-1.5, 1).
    b.setParent(&a);
    const Vec3 p = b.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(b.rotation(), 0, 1e-4);
    EXPECT_NEAR(b.worldScale().x, 1, 1e-5);
    b.setParent(nullptr, false);
    SceneObject& c = world().createObject("C");
    c.setLocalPosition({1, 0, 0});
    // With false the local values stay and the world place changes: (1, 0) is scaled to (2, 0),
    // turned to (0, 2) and added to (3, 4), which gives (3, 6).
    c.setParent(&a, false);
    EXPECT_NEAR(c.position().x, 3, 1e-5);
    EXPECT_NEAR(c.position().y, 6, 1e-5);
}

// Every object remembers its world matrix; whatever moves an object above it must reach it.
TEST_F(SceneTest, AWorldPositionFollowsEveryChangeAboveIt) {
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas can capture nothing and are handed the three
        // objects they may change.
        void (*apply)(SceneObject& top, SceneObject& middle, SceneObject& other);
        Vec3 expected;  // the leaf's world position afterwards
    };
    // Before the change the leaf is at (1, 1): the middle gives (1, 0) and the leaf (0, 1).
    // Turning the top by 90 degrees takes that to (-1, 1), scaling it by (3, 2) to (3, 2). Under
    // the other object at (0, 7), keeping the local place, it becomes (1, 8).
    const Case cases[] = {
        {"the top moved",
         [](SceneObject& t, SceneObject&, SceneObject&) {
             t.setLocalPosition({10, 0, 0});
         },
         {11, 1, 0}},
        {"the top turned",
         [](SceneObject& t, SceneObject&, SceneObject&) { t.setLocalRotation(90); },
         {-1, 1, 0}},
        {"the top turned by rotate",
         [](SceneObject& t, SceneObject&, SceneObject&) { t.rotate(180); },
         {-1, -1, 0}},
        {"the top scaled",
         [](SceneObject& t, SceneObject&, SceneObject&) {
             t.setLocalScale({3, 2, 1});
         },
         {3, 2, 0}},
        {"the middle placed in the world",
         [](SceneObject&, SceneObject& m, SceneObject&) {
             m.setPosition({5, 5, 0});
         },
         {5, 6, 0}},
        {"the middle moved under another, keeping its place",
         [](SceneObject&, SceneObject& m, SceneObject& o) { m.setParent(&o); },
         {1, 1, 0}},
        {"the middle moved under another, keeping its local place",
         [](SceneObject&, SceneObject& m, SceneObject& o) { m.setParent(&o, false); },
         {1, 8, 0}},
    };
    for (const Case& c : cases) {
        SceneObject& top = world().createObject("Top");
        SceneObject& middle = world().createObject("Middle", &top);
        middle.setLocalPosition({1, 0, 0});
        SceneObject& leaf = world().createObject("Leaf", &middle);
        leaf.setLocalPosition({0, 1, 0});
        SceneObject& other = world().createObject("Other");
        other.setLocalPosition({0, 7, 0});
        // This read is part of the test: it makes the leaf remember its matrix. Without it the
        // read after the change might work out a fresh one and pass even if the change had not
        // reached the leaf.
        ASSERT_NEAR(leaf.position().x, 1, 1e-5) << c.change;  // remembered from here on
        c.apply(top, middle, other);
        const Vec3 p = leaf.position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.change;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.change;
        // Both roots go, because some cases have moved the middle and its leaf from one to the
        // other. The next case uses the same names again.
        top.destroy();
        other.destroy();
        backend.stepFrames(1);
    }
}

TEST_F(SceneTest, AChildMovedAfterItsParentWasReadStillMovesItsOwnChildren) {
    // A parent read (and remembered) after its child was marked out of date: the child's
    // children must still see the next move of the child.
    SceneObject& top = world().createObject("Top");
    SceneObject& middle = world().createObject("Middle", &top);
    SceneObject& leaf = world().createObject("Leaf", &middle);
    EXPECT_NEAR(leaf.position().x, 0, 1e-5);
    top.setLocalPosition({1, 0, 0});
    // Reads the top alone, which brings it up to date while the middle and the leaf are still
    // marked from the move.
    EXPECT_NEAR(top.position().x, 1, 1e-5);
    // Moves an object that is already out of date. If that mark were taken to mean that everything
    // below had been dealt with, a later move could stop here; the leaf must come out at 1 + 2 =
    // 3, and at 4 + 2 = 6 after the next move.
    middle.setLocalPosition({2, 0, 0});
    EXPECT_NEAR(leaf.position().x, 3, 1e-5);
    top.setLocalPosition({4, 0, 0});
    EXPECT_NEAR(middle.position().x, 6, 1e-5);
    EXPECT_NEAR(leaf.position().x, 6, 1e-5);
}

}  // namespace
}  // namespace tn::test
