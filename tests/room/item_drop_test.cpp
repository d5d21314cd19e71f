// Dragging items onto their places: the snap distance, interchangeable pairs, holders and
// their dependents, the trash, the borders, and time running out while an item is held.

#include "room/room_fixture.h"
#include "tools/autoplay/task_witness.h"

namespace tn::test {
namespace {

// Drives items in the test room with simulated touches and checks what becomes of each drop or
// tap: the parent the item ends on, the task count, the error sound and the twin that may replace
// it. A drop is judged at once, so the error sound is read straight after it, while flights and
// fades need frames, so settle() comes before checks of the final state. Replaced and disposed
// items are destroyed, so tests then look for them by name and leave their old references alone.
struct SnapCase {
    float distance;
    bool snaps;
};

class SnapDistance : public RoomTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapDistance, DropNearTheFreeEndAnchorSnapsElseFliesBackWithTheErrorSound) {
    Item& vase = itemOn("A1");
    const Vec3 start = vase.object().position();
    SceneObject& end = anchor("E1");
    // The offset runs along x alone, so the parameter is the whole distance from the anchor. The
    // snap reach ends somewhere between 1.12 and 1.13 units.
    dragTo(vase.object(), end.position() + Vec3{GetParam().distance, 0.f, 0.f});
    EXPECT_EQ(errorSounds(), !GetParam().snaps);
    settle();
    if (GetParam().snaps) {
        EXPECT_EQ(vase.object().parent(), &end);
        EXPECT_EQ(tasks(), 1);
        EXPECT_FALSE(vase.enabled()) << "a placed item takes no more input";
    } else {
        EXPECT_EQ(vase.object().position(), start);
        EXPECT_EQ(tasks(), 0);
        EXPECT_FALSE(vase.taskCompleted());
    }
}

INSTANTIATE_TEST_SUITE_P(Edge, SnapDistance,
                         ::testing::Values(SnapCase{1.12f, true}, SnapCase{1.13f, false},
                                           SnapCase{0.f, true}),
                         [](const auto& info) {
                             // Hundredths keep the names free of a decimal point and distinct:
                             // 1.12 gives Snaps112 and 1.13 gives FliesBack113.
                             return std::string(info.param.snaps ? "Snaps" : "FliesBack") +
                                    std::to_string(static_cast<int>(info.param.distance * 100));
                         });

TEST_F(RoomTest, ASnappedItemArrivesInTenStepsAndReportsItsPlaceOnce) {
    // Attached before the drop, so that the witness hears the report from the start.
    const autoplay::TaskWitness* heard = autoplay::TaskWitness::attach(world());
    Item& vase = itemOn("A1");
    SceneObject& end = anchor("E1");
    const Vec3 scale = vase.object().worldScale();
    dragTo(vase.object(), end.position() + Vec3{0.5f, 0.f, 0.f});
    EXPECT_TRUE(vase.taskCompleted());
    EXPECT_TRUE(RoomScene::bTaskAnim);
    // With the drop 0.5 from the anchor, 0.45 is left after the first step and 0.36 after the
    // second.
    EXPECT_NEAR(distance(vase.object().position(), end.position()), 0.9f * 0.5f, 1e-4)
        << "the first step, at the end of the frame of the drop, covers a tenth of the way";
    backend.stepFrames(2);
    EXPECT_NEAR(distance(vase.object().position(), end.position()), 0.9f * 0.8f * 0.5f, 1e-4)
        << "the second, 0.02 s later, a fifth of what is left";
    // With the 2 frames above this makes 19, one short of the count; the single frame that follows
    // brings it.
    backend.stepFrames(17);
    EXPECT_EQ(tasks(), 0) << "ten steps of 0.02 s take twenty frames";
    backend.stepFrames(1);
    ASSERT_EQ(tasks(), 1);
    ASSERT_EQ(heard->reports().size(), 1u);
    EXPECT_EQ(heard->reports()[0].item, "Vase");
    EXPECT_NEAR(heard->reports()[0].position.x, end.position().x, 1e-4);
    EXPECT_TRUE(Item::bCleaning) << "it rests a moment on its place";
    // The rest on the place lasts about half a second, and Item::bCleaning stays set until it is
    // over.
    backend.stepSeconds(0.52f);
    EXPECT_FALSE(Item::bCleaning);
    settle();
    EXPECT_EQ(tasks(), 1);
    EXPECT_EQ(heard->reports().size(), 1u);
    EXPECT_NEAR(vase.object().rotation(), 0.f, 1e-3) << "it stands upright on its place";
    EXPECT_NEAR(vase.object().worldScale().x, scale.x, 1e-5)
        << "its place is set to scale 1 before it takes the vase";
}

TEST_F(RoomTest, ALiftedItemIsDrawnAboveTheRoomAndBackInItsPlaceWhenItRestsAgain) {
    Item& vase = itemOn("A1");
    // Copied rather than kept as a pointer, so the layer and order to compare with stay those of
    // the resting vase whatever later frames draw.
    const DrawItem resting = *drawnItemOf(vase.object());
    const Vec2 held = pickUp(vase.object());
    input.move(held + Vec2{60.f, -20.f});
    const int lifted = drawIndexOf(vase.object());
    EXPECT_GT(lifted, drawIndexOf(at("GLOW"))) << "above its own glow";
    for (Item* other : world().findComponents<Item>())
        if (other != &vase) {
            EXPECT_GT(lifted, drawIndexOf(other->object())) << other->object().name();
        }
    input.release();  // nowhere near its place: it flies back
    settle();
    const DrawItem* back = drawnItemOf(vase.object());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->key.layerRank, resting.key.layerRank) << "on the resting layer again";
    EXPECT_EQ(back->key.order, resting.key.order);

    dragTo(vase.object(), anchor("E1").position());  // placed: it rests in its order too
    settle();
    EXPECT_EQ(drawnItemOf(vase.object())->key.layerRank, resting.key.layerRank);
    EXPECT_EQ(drawnItemOf(vase.object())->key.order, resting.key.order);
}

TEST_F(RoomTest, AnItemFliesBackInTenStepsAndCannotBeTakenUntilItIsHome) {
    Item& vase = itemOn("A1");
    const Vec3 away{3.f, -1.f, 0.f};
    dragTo(vase.object(), vase.StartPosition + away);
    ASSERT_TRUE(errorSounds());
    // The drop lies about 3.16 units from home, the length of (3, -1), so about 2.85 are left
    // after one step.
    EXPECT_NEAR(distance(vase.object().position(), vase.StartPosition), 0.9f * away.length(), 1e-4)
        << "the first step, at the end of the frame of the drop, covers a tenth of the way";
    pickUp(vase.object());
    EXPECT_FALSE(vase.dragging()) << "not while it flies";
    input.release();
    const int frames = framesUntil([&] { return !vase.movingBack(); });
    // A range rather than an exact number, because the refused pick-up above uses up part of the
    // flight.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(vase.object().position(), vase.StartPosition);
    pickUp(vase.object());
    EXPECT_TRUE(vase.dragging()) << "home again, it can be taken";
    input.release();
}

TEST_F(RoomTest, InterchangeablePairTakesEitherAnchorButOnlyAFreeOne) {
    Item& first = itemOn("A2");   // belongs on E2, may take E3
    Item& second = itemOn("A3");  // belongs on E3, may take E2
    // The first item goes to its second choice on purpose: that occupies the second item's own
    // place, which must then refuse it and leave E2 as the only one open to it.
    dragTo(first.object(), anchor("E3").position());
    settle();
    EXPECT_EQ(first.object().parent(), &anchor("E3"));
    EXPECT_EQ(first.selectedAltPrefabName, "Cactus");
    dragTo(second.object(), anchor("E3").position());
    EXPECT_TRUE(errorSounds()) << "E3 is taken";
    settle();
    EXPECT_FALSE(second.taskCompleted());
    dragTo(second.object(), anchor("E2").position());
    settle();
    EXPECT_EQ(second.object().parent(), &anchor("E2"));
    EXPECT_EQ(tasks(), 2);
}

TEST_F(RoomTest, AHolderThatIsGoneRefusesTheDrop) {
    Item& spoon = itemOn("A12");  // its holder is the box
    // The holder has to be gone before the spoon is dropped, hence the settle() that follows. The
    // anchor E8 can still be found, so the refusal comes from the missing holder and not from a
    // missing place.
    input.tapAt(itemOn("A11").object());
    settle();  // the box has faded and is gone
    EXPECT_EQ(world().findByName("Box"), nullptr);
    dragTo(spoon.object(), anchor("E8").position());
    EXPECT_TRUE(errorSounds());
    settle();
    EXPECT_FALSE(spoon.taskCompleted());
    EXPECT_EQ(spoon.object().position(), spoon.StartPosition);
}

TEST_F(RoomTest, ChangeSpriteHolderWaitsForItsDependentsRecordedByTheirTidyNames) {
    Item& door = itemOn("A4");
    input.tapAt(door.object());
    EXPECT_TRUE(errorSounds()) << "nothing is in the door yet";
    EXPECT_FALSE(door.taskCompleted());
    settle();

    Item& cup = itemOn("A5");
    dragTo(cup.object(), anchor("E5").position());
    settle();
    EXPECT_EQ(cup.object().parent(), &door.object()) << "placed with its holder";
    // Each dependent adds its name and a semicolon in the order of arrival. The cup keeps its own
    // name, while the plate is listed further down under the name of its twin, Plate_B.
    EXPECT_EQ(door.ContainingItemsList, "Cup;");
    input.tapAt(door.object());
    EXPECT_TRUE(errorSounds()) << "the plate is still missing";
    settle();

    dragTo(itemOn("A6").object(), anchor("E6").position());
    settle();
    ASSERT_EQ(anchor("E6").childCount(), 1u);
    EXPECT_EQ(anchor("E6").child(0)->name(), "Plate_B") << "replaced by its tidy twin";
    EXPECT_EQ(door.ContainingItemsList, "Cup;Plate_B;");

    // Taken after the cup and the plate have been counted, so the difference is the door's own
    // task. It is checked right after the tap and again once all has settled, which would show a
    // second count.
    const int before = tasks();
    input.tapAt(door.object());
    EXPECT_FALSE(errorSounds());
    EXPECT_EQ(tasks(), before + 1) << "a swapped picture counts at once";
    ASSERT_EQ(anchor("E4").childCount(), 1u);
    EXPECT_EQ(anchor("E4").child(0)->name(), "Door_B");
    settle();
    EXPECT_EQ(world().findByName("Door_A"), nullptr) << "gone, and the cup with it";
    EXPECT_EQ(world().findByName("Cup"), nullptr);
    EXPECT_EQ(tasks(), before + 1);
}

TEST_F(RoomTest, EraseSpriteHolderNeedsItsDependentsAsChildren) {
    Item& drawer = itemOn("A7");
    input.tapAt(drawer.object());
    EXPECT_TRUE(errorSounds());
    settle();
    Item& sock = itemOn("A8");
    // Read before the drag, because the sock gets a new parent and a new scale when it is placed.
    const Vec3 sockScale = sock.object().localScale();
    dragTo(sock.object(), anchor("E7").position());
    settle();
    EXPECT_EQ(sock.object().parent(), &drawer.object());
    EXPECT_NEAR(sock.object().worldScale().x, sockScale.x * 0.6f * anchor("E7").worldScale().x,
                1e-4);
    // The sock's own task is already in this number, so erasing the drawer adds exactly one,
    // although the sock disappears with it.
    const int before = tasks();
    input.tapAt(drawer.object());
    EXPECT_FALSE(errorSounds());
    settle();
    EXPECT_EQ(world().findByName("Drawer"), nullptr);
    EXPECT_EQ(world().findByName("Sock"), nullptr);
    EXPECT_EQ(tasks(), before + 1);
}

TEST_F(RoomTest, MoveAndChangeSpriteIsReplacedByItsTwinTurnedAndScaled) {
    Item& book = itemOn("A16");
    const Vec3 scale = book.object().worldScale();
    // Kept only to compare addresses with the sources in the render list. The book is destroyed
    // during the swap, so this pointer must not be followed afterwards.
    const SceneObject* untidy = &book.object();
    dragTo(book.object(), anchor("E9").position());
    // Stops at the first frame in which the twin stands on the anchor, the one frame where both
    // books could show together; settling first would miss it.
    ASSERT_GE(framesUntil([&] { return anchor("E9").childCount() > 0; }), 0);
    for (const DrawItem& d : backend.renderList().items())
        EXPECT_NE(d.source, untidy) << "the untidy book is not drawn beside its twin";
    settle();
    EXPECT_EQ(world().findByName("Book_A"), nullptr);
    ASSERT_EQ(anchor("E9").childCount(), 1u);
    SceneObject& twin = *anchor("E9").child(0);
    EXPECT_EQ(twin.name(), "Book_B");
    EXPECT_NEAR(twin.localRotation(), 90.f, 1e-3);
    EXPECT_NEAR(twin.worldScale().x, scale.x * 0.5f, 1e-5) << "on an anchor set to scale 1";
    EXPECT_FALSE(twin.get<Item>()->enabled()) << "the tidy twin is inert";
    EXPECT_EQ(tasks(), 1);
}

TEST_F(RoomTest, DisposedItemFadesInFourStepsAndReportsOnce) {
    Item& paper = itemOn("A10");
    // Half the bin's width and the half unit around the paper reach 1.0 together, so a drop 0.9
    // away still counts, while 1.2 in the test of the missed bin does not.
    dragTo(paper.object(), at("Trash").position() + Vec3{0.9f, 0.f, 0.f});  // at the bin's edge
    auto* r = paper.object().get<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    backend.stepSeconds(0.06f);
    // One of the four steps has run by now, and each takes a quarter off the opacity.
    EXPECT_FLOAT_EQ(r->color.a, 0.75f);
    input.tapAt(paper.object());  // touching it again while it fades changes nothing
    backend.stepSeconds(0.3f);
    EXPECT_EQ(tasks(), 1);
    settle();
    // Asked again after settling, since a second report set off by the tap during the fade could
    // arrive late.
    EXPECT_EQ(tasks(), 1);
    EXPECT_EQ(world().findByName("Paper"), nullptr);
}

// The witness names the item by its place: an untidy vase standing where the paper goes into the
// bin is not the one reporting, and its own report later is its first.
TEST_F(RoomTest, TheWitnessNamesTheThrownItemOverAnUntidyOneAtTheSamePlace) {
    const autoplay::TaskWitness* heard = autoplay::TaskWitness::attach(world());
    Item& paper = itemOn("A10");
    Item& vase = itemOn("A1");
    dragTo(paper.object(), at("Trash").position() + Vec3{0.9f, 0.f, 0.f});
    // The vase is set down directly, without a drag, while the paper is still fading, so both
    // items stand on one spot when the report comes and position alone cannot tell them apart.
    vase.object().setPosition(paper.object().position());
    settle();
    ASSERT_EQ(heard->reports().size(), 1u);
    EXPECT_EQ(heard->reports()[0].item, "Paper");
    dragTo(vase.object(), anchor("E1").position());
    settle();
    EXPECT_EQ(tasks(), 2);
    ASSERT_EQ(heard->reports().size(), 2u);
    EXPECT_EQ(heard->reports()[1].item, "Vase");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(heard->faults().empty()) << heard->faults().front();
}

TEST_F(RoomTest, DisposedItemMissingTheBinFliesBack) {
    Item& paper = itemOn("A10");
    // The bin is a unit wide; half a unit around the dropped paper must reach it.
    dragTo(paper.object(), at("Trash").position() + Vec3{1.2f, 0.f, 0.f});
    EXPECT_TRUE(errorSounds());
    settle();
    EXPECT_EQ(paper.object().position(), paper.StartPosition);
    EXPECT_EQ(tasks(), 0);
}

TEST_F(RoomTest, TheLeftAndTopBordersPinADraggedItem) {
    Item& vase = itemOn("A1");
    const Vec2 from = screenOf(vase.object());
    input.press(from);
    // A short move first turns the press into a drag; the long one then aims past the left and top
    // borders at once, so both coordinates are pinned in the same move.
    input.move(from + Vec2{14.f, 0.f});
    input.move(screenOf(Vec3{-20.f, 20.f, 0.f}));
    EXPECT_FLOAT_EQ(vase.object().position().x, Item::LeftBorder);
    EXPECT_FLOAT_EQ(vase.object().position().y, Item::TopBorder);
    input.move(screenOf(Vec3{6.f, -4.9f, 0.f}));
    EXPECT_GT(vase.object().position().x, 5.5f) << "no right border";
    EXPECT_LT(vase.object().position().y, -4.5f) << "no bottom border";
    input.release();
}

TEST_F(RoomTest, TimeRunningOutWhileHeldSendsTheItemBackAndIgnoresTheDrag) {
    Item& vase = itemOn("A1");
    const Vec2 from = screenOf(vase.object());
    input.press(from);
    input.move(from + Vec2{14.f, 0.f});
    input.move(from + Vec2{80.f, 0.f});
    EXPECT_TRUE(vase.dragging());
    GameData::bOutOfTime = true;
    // The item looks at the flag while frames run, so one frame is enough to end the drag with the
    // finger still down.
    backend.stepFrames(1);
    EXPECT_FALSE(vase.dragging());
    // The finger goes on to the vase's own free place and lets go there. A drag still alive would
    // snap and count a task, so the untouched count shows that it was really dropped.
    input.move(screenOf(anchor("E1").position()));
    input.release();
    settle();
    EXPECT_EQ(vase.object().position(), vase.StartPosition);
    EXPECT_EQ(tasks(), 0);
}

}  // namespace
}  // namespace tn::test
