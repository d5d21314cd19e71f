/*
 * Takes a tool through one cycle: picked up by drag or tap, moved, dropped and flown home. Both
 * pick-ups pass mayPickUp and takeOut, and a finished drag or carry ends in drop, which starts
 * CleanAndMoveBack after a hit and MoveBack after a miss; both return through FlyHome. bDrag says
 * the tool is in hand, and bHeldByTap that a tap put it there. activeToolNo is shared by the tools
 * and stays set from takeOut until FlyHome has landed, which keeps a second tool from being taken
 * meanwhile.
 */
#include "game/room/cleaning_tool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/overlap.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_rect.h"
#include "game/audio/sound_manager.h"
#include "game/content/room_tools.h"
#include "game/room/flight_pace.h"
#include "game/room/haptics.h"
#include "game/room/tap_to_place.h"
#include "game/room/tool_tip.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"
#include "game/state/player_options.h"
#include "game/state/tutorial_gate.h"
#include "game/state/tutorial_phase.h"

namespace {

// The approach step is the float just below 0.2: five steps reach 0.99999994, so a sixth
// step follows and the tool settles exactly as the designers tuned it.
const float kApproachStep = std::nextafter(0.2f, 0.f);
constexpr float kStepWait = 0.02f;
constexpr float kReach = 0.5f;  // world units around the tool that one drop wipes
// Where a tool picked up by a tap rests, from its bay.
constexpr tn::Vec3 kLiftedFromBay{-0.55f, 0.25f, 0.f};

}  // namespace

nest::RoomTools CleaningTool::ReturnRoomTools(int32_t room) {
    return nest::ReturnRoomTools(room);
}

void CleaningTool::describe(tn::ClassBuilder<CleaningTool>& c) {
    c.field("toolType", &CleaningTool::toolType)
        .field("cleanTrigger", &CleaningTool::cleanTrigger)
        .field("strokeOffset", &CleaningTool::strokeOffset)
        .field("ToolNo", &CleaningTool::ToolNo)
        .field("bDrag", &CleaningTool::bDrag);
    c.message("StartMoveBack", &CleaningTool::StartMoveBack);
    // Calls such as startRoutine("MoveBack") name a routine by this text, so both spellings must
    // match.
    c.routine("CleanAndMoveBack", &CleaningTool::CleanAndMoveBack)
        .routine("CarryTo", &CleaningTool::CarryTo)
        .routine("MoveBack", &CleaningTool::MoveBack);
}

void CleaningTool::followPointer(const tn::PointerEvent& e) {
    x = e.position.x;
    y = e.position.y;
    object().setPosition(tn::mainScreenToWorld(world(), {e.position.x, e.position.y, 100.f}) +
                         diffPos);
}

void CleaningTool::showBay(bool on) {
    tn::SceneObject* bay = StartParent.get();
    if (!bay) return;
    if (auto* mask = bay->get<tn::Mask>()) mask->setEnabled(on);
    if (auto* image = bay->get<tn::Image>()) image->setEnabled(on);
}

void CleaningTool::StartMoveBack() {
    startRoutine("MoveBack");
}

void CleaningTool::onFirstFrame() {
    bCleaning = false;
    bDrag = false;
    activeToolNo = 0;
    recTransform = object().get<tn::UiRect>();
    if (tn::UiRect* rect = recTransform.get()) {
        switch (toolType) {
            case ToolType::duster:
            case ToolType::sponge:
            case ToolType::brush:
                rect->setAnchorOffset({0.f, 0.f});
                break;
            case ToolType::broom:
                rect->setAnchorOffset({48.f, 69.f});
                break;
            default:
                break;
        }
        // The new offset must be laid out before the position is read below, because StartPosition
        // is where every flight home ends.
        rect->layout();
    }
    StartPosition = object().position();
    StartParent = object().parent();
    ActiveToolParent = world().find("ActiveTool");
}

void CleaningTool::onUpdate() {
    // Clearing bDrag makes this fire once per pick-up; it also tells a running CarryTo to stop.
    if (GameData::bOutOfTime && bDrag) {
        startRoutine("MoveBack");
        bDrag = false;
    }
}

tn::PointerMask CleaningTool::pointerEvents() const {
    const tn::PointerMask drags = tn::PointerEventKind::BeginDrag | tn::PointerEventKind::Drag |
                                  tn::PointerEventKind::EndDrag;
    return nest::PlayerOptions::On(nest::PlayerOption::TapToPlace)
               ? drags | tn::PointerEventKind::Tap
               : drags;
}

bool CleaningTool::mayPickUp() const {
    // During the tutorial only tool 1 can be taken, and only in the phase kToolTurn.
    if (nest::tutorialRuns() &&
        !(TutorialFlags::TutorialPhase == nest::phase::kToolTurn && ToolNo == 1))
        return false;
    // Still flying home: the tutorial's demonstration sends the duster back without taking it
    // out, and the end of that flight would let go of it in the player's hand.
    return !bIskoriscen && !bDrag && !bMovingBack && activeToolNo == 0;
}

void CleaningTool::takeOut() {
    if (SoundManager* s = SoundManager::Instance()) s->Play_ToolClick();
    bDrag = true;
    object().setParent(ActiveToolParent.get(), true);
    activeToolNo = ToolNo;
}

void CleaningTool::onBeginDrag(const tn::PointerEvent& e) {
    if (GameData::bOutOfTime) return;
    bCleaning = false;
    if (!mayPickUp()) return;
    // Keeps the gap between tool and pointer, so the tool does not jump when taken: with the tool
    // at x 2.0 and the pointer at 1.7, followPointer goes on adding 0.3.
    diffPos =
        object().position() - tn::mainScreenToWorld(world(), {e.position.x, e.position.y, 0.f});
    // This conversion used depth 0 and followPointer uses 100, so a z gap measured here would not
    // fit there.
    diffPos.z = 0.f;
    takeOut();
}

void CleaningTool::onTap(const tn::PointerEvent&) {
    TapToPlace* hand = TapToPlace::Of(world());
    if (GameData::bOutOfTime || !nest::PlayerOptions::On(nest::PlayerOption::TapToPlace) || !hand ||
        hand->holding())
        return;
    bCleaning = false;
    if (!mayPickUp()) return;
    diffPos = {};
    takeOut();
    // A little out of the bay, towards the room, so that it is seen to be in hand.
    object().setPosition(object().position() + kLiftedFromBay);
    // From here onDrag and onEndDrag ignore the tool; it moves again through PutDownAt or PutBack,
    // or flies home when time runs out.
    bHeldByTap = true;
    hand->Hold(*this);
}

void CleaningTool::PutDownAt(tn::Vec3 worldPoint) {
    if (!bHeldByTap) return;
    // Cleared even when the checks below refuse the carry, so the tool does not stay marked as
    // held by a tap.
    bHeldByTap = false;
    if (!bDrag || bIskoriscen || activeToolNo != ToolNo) return;
    startRoutine(CarryTo(worldPoint), "CarryTo");
}

void CleaningTool::PutBack() {
    bHeldByTap = false;
    if (!bDrag) return;
    bDrag = false;
    startRoutine("MoveBack");
}

tn::Routine CleaningTool::CarryTo(tn::Vec3 target) {
    // Each step halves the way that is left. Four of them leave 1/16 and the final setPosition
    // covers the rest; with reduced motion there is one half step, then the target.
    const int steps = nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion) ? 2 : 5;
    for (int i = 1; i < steps; ++i) {
        object().setPosition(tn::lerp(object().position(), target, 0.5f));
        co_await tn::seconds(kStepWait);
        if (!bDrag) co_return;  // time ran out on the way: it flies home
    }
    // Time may have run out before onUpdate had its turn to clear bDrag, so it is checked again
    // before the drop.
    if (GameData::bOutOfTime) {
        startRoutine("MoveBack");
        co_return;
    }
    if (!bDrag || bIskoriscen || activeToolNo != ToolNo) co_return;
    object().setPosition(target);
    drop();
}

void CleaningTool::onDrag(const tn::PointerEvent& e) {
    if (!bDrag || bHeldByTap || bIskoriscen || activeToolNo != ToolNo) return;
    followPointer(e);
}

void CleaningTool::onEndDrag(const tn::PointerEvent& e) {
    if (GameData::bOutOfTime) {
        startRoutine("MoveBack");
        return;
    }
    if (!bDrag || bHeldByTap || bIskoriscen || activeToolNo != ToolNo) return;
    followPointer(e);
    drop();
}

void CleaningTool::drop() {
    object().setLocalScale({1.f, 1.f, 1.f});
    // Cleared before the cleaning starts, so a time-out from now on no longer makes onUpdate pull
    // the tool home in mid-stroke.
    bDrag = false;

    const tn::Vec3 p = object().position();
    const std::string layer = nest::ToolLayer(ToolNo);
    // One hit per dirt item, however many colliders it has, in the order the query found them.
    std::vector<tn::SceneObject*> dirt;
    for (tn::Collider2D* c :
         tn::overlapCircleAll(world(), {p.x, p.y}, kReach, tn::LayerMask::named(world(), layer)))
        if (std::find(dirt.begin(), dirt.end(), &c->object()) == dirt.end())
            dirt.push_back(&c->object());
    if (dirt.empty()) {
        if (SoundManager* s = SoundManager::Instance()) s->Play_Error();
        nest::Haptics::WrongDrop(world());
        if (nest::PlayerOptions::On(nest::PlayerOption::ToolTips)) showWhichTool(p);
        startRoutine("MoveBack");
        return;
    }
    const tn::Vec3 last = dirt.back()->position();
    const bool counted = ToolNo >= 1 && ToolNo <= nest::kToolSlots;  // outside the bar: nothing
    for (tn::SceneObject* d : dirt) {
        world().sendMessage(*d, "FadeOut_CleaningTool");
        if (!counted) continue;
        // Tool numbers start at 1 and the array at 0, so tool 2 counts down entry 1. With two
        // actions left and two dirt items hit, the second brings it to 0 and the tool is used up.
        int32_t& left = RoomSceneFlags::ToolActionsLeft[static_cast<size_t>(ToolNo - 1)];
        --left;
        if (left <= 0) bIskoriscen = true;
    }
    tn::Vec3 target = last;
    if (tn::SceneObject* animated = object().child(0))
        if (auto* anim = animated->get<tn::Animator>(); anim && !cleanTrigger.empty())
            anim->setTrigger(cleanTrigger);
    // The stroke is aimed beside the last dirt found: dirt at (1, 2) with an offset of (0, 0.3)
    // gives (1, 2.3).
    target.x += strokeOffset.x;
    target.y += strokeOffset.y;
    startRoutine("CleanAndMoveBack", target);
    // Only a drop that hit dirt gets this far, so a miss leaves the tutorial waiting for another
    // try.
    if (nest::tutorialRuns() && TutorialFlags::TutorialPhase == nest::phase::kToolTurn)
        TutorialFlags::TutorialPhase = nest::phase::kToolDone;
}

void CleaningTool::showWhichTool(tn::Vec3 p) {
    for (CleaningTool* other : world().findComponents<CleaningTool>()) {
        // Looks for the first other tool with dirt in the same reach and shows that one tip only,
        // even when several would match.
        if (other == this || other->ToolNo < 1 || other->ToolNo > 3) continue;
        const std::string layer = "Tool" + std::to_string(other->ToolNo) + "Interact";
        if (tn::overlapCircleAll(world(), {p.x, p.y}, kReach, tn::LayerMask::named(world(), layer))
                .empty())
            continue;
        tn::SceneObject* bay = other->StartParent.get();
        tn::SceneObject* bar = bay ? bay->parent() : nullptr;
        tn::SceneObject* tip = bar ? bar->findChild("ToolTip") : nullptr;
        if (ToolTip* t = tip ? tip->get<ToolTip>() : nullptr) t->Show();
        return;
    }
}

tn::Routine CleaningTool::CleanAndMoveBack(tn::Vec3 poz2) {
    RoomSceneFlags::bTaskAnim = true;
    bCleaning = true;
    for (float f = 0.f; f < 1.f;) {
        f += kApproachStep;
        // The share grows while the start moves along: 0.2, 0.4 and 0.6 leave 80%, 48% and about
        // 19% of the way.
        object().setPosition(tn::lerp(object().position(), poz2, f));
        co_await tn::seconds(kStepWait);
    }
    co_await tn::seconds(0.1f);
    co_await tn::endOfFrame();
    // The length asked for is that of the state now playing, so it is read after the waits above
    // have given the trigger set in drop time to act. Without an Animator the wait is zero.
    float cleaning = 0.f;
    if (tn::SceneObject* animated = object().child(0))
        if (auto* anim = animated->get<tn::Animator>()) cleaning = anim->currentStateLength(0);
    co_await tn::seconds(cleaning);

    co_await FlyHome();
    // bIskoriscen was set back in drop, where it already barred new pick-ups; the picture changes
    // only once the tool is home.
    if (bIskoriscen) {
        tn::SceneObject* bay = StartParent.get();
        tn::SceneObject* bar = bay ? bay->parent() : nullptr;
        if (tn::SceneObject* inactive = bar ? bar->findChild("toolInactive") : nullptr)
            if (auto* image = inactive->get<tn::Image>()) image->setEnabled(true);
    }
    // GameTimer holds back the time-out while bCleaning is set, so the level gets this half second
    // too.
    co_await tn::seconds(0.5f);
    bCleaning = false;
}

tn::Routine CleaningTool::MoveBack() {
    co_await tn::endOfFrame();
    // onUpdate and onEndDrag can both start a flight when time runs out. The second one ends here,
    // so two flights never move the tool together.
    if (bMovingBack) co_return;
    bMovingBack = true;
    co_await FlyHome();
    bMovingBack = false;
}

tn::Routine CleaningTool::FlyHome() {
    object().setParent(StartParent.get(), true);
    showBay(false);  // the tool is not clipped while it flies in
    co_await tn::endOfFrame();
    // Read once per flight, so changing the option on the way does not alter the pace until the
    // next one.
    const float step = nest::FlightStep();
    for (float f = 0.f; f < 1.f;) {
        f += step;
        object().setPosition(tn::lerp(object().position(), StartPosition, f));
        co_await tn::seconds(kStepWait);
    }
    object().setPosition(StartPosition);
    showBay(true);
    // Released only after landing; until then mayPickUp refuses the other tools as well.
    activeToolNo = 0;
}
