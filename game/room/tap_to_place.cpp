/*
 * Keeps one thing in hand between two taps and has a full-screen Image catch the second one. Hold
 * stores the thing and makes the Image take touches; release undoes both together, so the catcher
 * blocks the room only while something is held. From then on either onTap puts the thing down or
 * onUpdate sends it back or notices that it is gone.
 */
#include "game/room/tap_to_place.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"

namespace {

// Play has halted: what is in hand goes back.
bool playHalted() {
    return RoomSceneFlags::bPause || !MenuManagerFlags::activeMenu.empty() || GameData::bOutOfTime;
}

}  // namespace

void TapToPlace::describe(tn::ClassBuilder<TapToPlace>&) {}

TapToPlace* TapToPlace::Of(const tn::World& world) {
    return world.findComponent<TapToPlace>();
}

void TapToPlace::onFirstFrame() {
    catcher_ = object().get<tn::Image>();
    if (!catcher_) world().log().error(object().path() + ": TapToPlace: no Image to catch taps");
    release();
}

HeldByTap* TapToPlace::held() const {
    tn::Component* thing = held_.get();
    return thing ? thing->as<HeldByTap>() : nullptr;
}

void TapToPlace::release() {
    held_ = {};
    if (tn::Image* image = catcher_.get()) image->raycastTarget = false;
}

void TapToPlace::Hold(tn::Component& thing) {
    if (!thing.as<HeldByTap>()) return;
    held_ = &thing;
    if (tn::Image* image = catcher_.get()) image->raycastTarget = true;
}

void TapToPlace::onUpdate() {
    if (!held_) return;
    HeldByTap* thing = held();
    // Put down, flown back or gone some other way: the hand is empty again.
    if (!thing || !thing->heldByTap()) {
        release();
        return;
    }
    // Halts are polled here each frame, so whatever halts play needs no call to this class.
    if (!playHalted()) return;
    thing->PutBack();
    release();
}

tn::PointerMask TapToPlace::pointerEvents() const {
    return static_cast<tn::PointerMask>(tn::PointerEventKind::Tap);
}

void TapToPlace::onTap(const tn::PointerEvent& e) {
    HeldByTap* thing = held();
    if (!thing || playHalted()) return;
    const tn::Vec3 at = tn::mainScreenToWorld(world(), {e.position.x, e.position.y, 100.f});
    // The hand is emptied first, so if PutDownAt leads to a new Hold, that one is not wiped.
    release();
    thing->PutDownAt(at);
}
