// Finding components by class: base classes and interfaces, registered classes and unregistered
// ones, on objects and across the world, before and after the class has been asked once.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

struct Lit {
    virtual ~Lit() = default;
    float glow = 0.5f;
};

class Lamp : public Component {
public:
    static void describe(ClassBuilder<Lamp>&) {}
};

// The interface sits after the component in memory, so its part is found at an offset.
class DeskLamp : public Lamp, public Lit {
public:
    static void describe(ClassBuilder<DeskLamp>&) {}
};

class Chair : public Component {
public:
    static void describe(ClassBuilder<Chair>&) {}
};

class Stool : public Chair, public Lit {};  // never registered

TEST(ComponentLookupTest, ClassesBasesAndInterfacesAreFoundAgainAndAgain) {
    HeadlessBackend backend(testOptions(testData("core")));
    World& world = backend.world();
    world.types().add<Lamp>("Lamp");
    world.types().add<DeskLamp, Lamp>("DeskLamp");
    world.types().add<Chair>("Chair");

    SceneObject& desk = world.createObject("Desk");
    Chair* chair = desk.add<Chair>();
    DeskLamp* lamp = desk.add<DeskLamp>();
    SceneObject& corner = world.createObject("Corner");
    Stool* stool = corner.add<Stool>();

    for (int round = 0; round < 2; ++round) {  // the first asks by casting, the second not
        SCOPED_TRACE(round);
        EXPECT_EQ(desk.get<Lamp>(), lamp);
        EXPECT_EQ(desk.get<DeskLamp>(), lamp);
        EXPECT_EQ(desk.get<Chair>(), chair);
        EXPECT_EQ(desk.get<Component>(), chair) << "the first component";
        EXPECT_EQ(desk.get<Lit>(), static_cast<Lit*>(lamp));
        EXPECT_FLOAT_EQ(desk.get<Lit>()->glow, 0.5f);
        EXPECT_EQ(desk.getAll<Component>().size(), 2u);
        EXPECT_EQ(corner.get<Lamp>(), nullptr);
        EXPECT_EQ(corner.get<Chair>(), stool) << "an unregistered class is still a chair";
        EXPECT_EQ(corner.get<Lit>(), static_cast<Lit*>(stool));
        EXPECT_EQ(world.findComponent<Lit>(), static_cast<Lit*>(lamp));
        EXPECT_EQ(world.findComponents<Chair>(), (std::vector<Chair*>{chair, stool}));
        EXPECT_EQ(world.findComponents<Lit>().size(), 2u);
    }
    EXPECT_EQ(std::as_const(*lamp).as<Lit>(), static_cast<const Lit*>(lamp));
    EXPECT_EQ(chair->as<Lit>(), nullptr);
}

// The world's answer by class follows components coming and going between asks, in the order
// they were made, and leaves out those of inactive objects.
TEST(ComponentLookupTest, TheWorldsAnswerFollowsComponentsComingAndGoing) {
    HeadlessBackend backend(testOptions(testData("core")));
    World& world = backend.world();
    world.types().add<Chair>("Chair");

    SceneObject& kitchen = world.createObject("Kitchen");
    Chair* first = kitchen.add<Chair>();
    EXPECT_EQ(world.findComponents<Chair>(), (std::vector<Chair*>{first}));

    SceneObject& hall = world.createObject("Hall");
    Chair* second = hall.add<Chair>();
    Chair* third = kitchen.add<Chair>();
    EXPECT_EQ(world.findComponents<Chair>(), (std::vector<Chair*>{first, second, third}));

    hall.setActive(false);
    EXPECT_EQ(world.findComponents<Chair>(), (std::vector<Chair*>{first, third}));
    hall.setActive(true);

    kitchen.destroy();
    backend.stepFrames(1);
    EXPECT_EQ(world.findComponents<Chair>(), (std::vector<Chair*>{second}));
    Chair* fourth = world.createObject("Porch").add<Chair>();
    EXPECT_EQ(world.findComponents<Chair>(), (std::vector<Chair*>{second, fourth}));
}

}  // namespace
}  // namespace tn::test
