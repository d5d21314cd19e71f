/*
 * Turns queued raw pointer events into calls on components, once a frame. onInput swaps the queue
 * out and passes each event to process, which keeps one state per pointer id and hands it to
 * press, move, release or cancel. The first three look up what lies under the pointer through
 * updateOver, which also sends exits; a press fixes the receivers that later events use until
 * endPress clears them. Handlers run inside deliver and may call back into this class, so shared
 * buffers are moved out and the end of a press is recorded before its handlers run.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tn {

namespace {

constexpr PointerMask kPressKinds = PointerEventKind::Down | PointerEventKind::Up;
constexpr PointerMask kDragKinds =
    PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag;
// What makes a thing interactive: it answers a press, a tap or a drag.
constexpr PointerMask kAnyKinds = kPressKinds | PointerEventKind::Tap | kDragKinds;

bool handlesAny(const Component& c, PointerMask kinds) {
    return c.enabledInScene() && (c.pointerEvents() & kinds) != 0;
}

}  // namespace

SceneObject* pointerReceiver(SceneObject* hit, PointerMask kinds) {
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (handlesAny(*c, kinds)) return o;
    return nullptr;
}

InputSystem::InputSystem(World& world, InputSettings settings)
    : world_(world), settings_(settings) {}

void InputSystem::queuePointer(RawPointerEvent event) {
    queued_.push_back(event);
}

void InputSystem::rescalePointers(const ScreenSize& from, const ScreenSize& to) {
    // An old side of 0 or less gives no ratio to scale by, so nothing changes. From 800 x 600 to
    // 1600 x 900 the factors are 2 and 1.5, and (400, 300) becomes (800, 450).
    if (from.width <= 0 || from.height <= 0 || (from.width == to.width && from.height == to.height))
        return;
    const Vec2 k{static_cast<float>(to.width) / static_cast<float>(from.width),
                 static_cast<float>(to.height) / static_cast<float>(from.height)};
    const auto scale = [k](Vec2& v) { v = {v.x * k.x, v.y * k.y}; };
    for (RawPointerEvent& e : queued_)
        scale(e.position);
    for (auto& [id, p] : pointers_) {
        scale(p.position);
        // The press position scales along with the current one, or the resize itself would count
        // as movement towards the drag threshold.
        scale(p.pressPosition);
    }
    scale(primaryPosition_);
}

void InputSystem::queueBackKey() {
    ++queuedBackKeys_;
}

void InputSystem::addRaycaster(PointerRaycaster& raycaster) {
    if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end())
        raycasters_.push_back(&raycaster);
}

void InputSystem::removeRaycaster(PointerRaycaster& raycaster) {
    raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), &raycaster),
                      raycasters_.end());
}

std::optional<PointerHit> InputSystem::topHitAt(Vec2 screen) {
    // Each raycaster's topmost hit; of those, the one drawn last.
    std::optional<PointerHit> top;
    const auto consider = [&](PointerRaycaster& r) {
        hits_.clear();
        r.raycast(world_, screen, hits_);
        // Hits come topmost first, so the first one with an object settles this raycaster. On
        // equal draw orders the raycaster asked earlier keeps its place, as drawnOver is false for
        // a tie.
        for (const PointerHit& h : hits_)
            if (h.object) {
                if (!top || drawnOver(h, *top)) top = h;
                return;
            }
    };
    for (PointerRaycaster* r : raycasters_)
        consider(*r);
    consider(colliders_);
    return top;
}

std::optional<PointerHit> InputSystem::nearHitAt(Vec2 screen,
                                                 const std::optional<PointerHit>& top) {
    const float radius = touchTolerancePixels();
    if (!(radius > 0.f)) return std::nullopt;
    nearHits_.clear();
    for (PointerRaycaster* r : raycasters_)
        r->raycastNear(world_, screen, radius, nearHits_);
    colliders_.raycastNear(world_, screen, radius, nearHits_);
    std::optional<PointerHit> best;
    for (const PointerHit& h : nearHits_) {
        if (!h.object || (top && !drawnOver(h, *top))) continue;
        if (!pointerReceiver(h.object, kAnyKinds)) continue;
        // Near hits arrive unordered, so all of them are compared. With hits 8 and 5 pixels away
        // the second wins even if the first is drawn over it; the draw order decides only between
        // equal distances.
        if (!best || h.distance < best->distance ||
            (h.distance == best->distance && drawnOver(h, *best)))
            best = h;
    }
    return best;
}

float InputSystem::touchTolerancePixels() const {
    const float factor = toleranceFactor_ ? toleranceFactor_() : 1.f;
    // A factor of 0, below 0 or NaN gives 0 and so disables near hits. With 22 CSS pixels, a
    // factor of 1.5 and 2 screen pixels per CSS pixel, the result is 66.
    return settings_.touchTolerance * (factor > 0.f ? factor : 0.f) * world_.pixelsPerCssPixel();
}

SceneObject* InputSystem::hitAt(Vec2 screen) {
    const std::optional<PointerHit> top = topHitAt(screen);
    return top ? top->object : nullptr;
}

SceneObject* InputSystem::hitAt(Vec2 screen, PointerKind kind) {
    const std::optional<PointerHit> top = topHitAt(screen);
    if (kind == PointerKind::Mouse || (top && pointerReceiver(top->object, kAnyKinds)))
        return top ? top->object : nullptr;
    if (const std::optional<PointerHit> near = nearHitAt(screen, top)) return near->object;
    return top ? top->object : nullptr;
}

Vec2 InputSystem::screenPositionOf(const SceneObject& object) {
    for (PointerRaycaster* r : raycasters_)
        if (const std::optional<Vec2> p = r->screenPosition(world_, object)) return *p;
    // Dereferenced without a test because ColliderRaycaster::screenPosition returns a value for
    // every object.
    return *colliders_.screenPosition(world_, object);
}

bool InputSystem::pointerHeld() const {
    return primary_.has_value();
}

int InputSystem::pressedPointerCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                          [](const auto& p) { return p.second.pressed; }));
}

void InputSystem::onInput(World&) {
    // Several back keys queued since the last frame count as one press.
    backPressed_ = queuedBackKeys_ > 0;
    queuedBackKeys_ = 0;
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    // Handlers may queue more input; that waits for the next frame. Both buffers keep their
    // room between frames.
    routing_.clear();
    routing_.swap(queued_);
    for (size_t i = 0; i < routing_.size(); ++i)
        process(routing_[i]);
    routing_.clear();
}

void InputSystem::onApplicationPause(World&, bool paused) {
    if (paused) cancelPointers();
}

void InputSystem::cancelPointers() {
    queued_.clear();
    // The handlers called by cancel may change pointers_, so the ids are collected first and each
    // is looked up again before use. Sorting the pairs puts press order first.
    std::vector<std::pair<uint64_t, int>> pressed;  // press order, id
    for (const auto& [id, p] : pointers_)
        if (p.pressed) pressed.emplace_back(p.pressOrder, id);
    std::sort(pressed.begin(), pressed.end());
    for (const auto& [order, id] : pressed)
        if (const auto it = pointers_.find(id); it != pointers_.end() && it->second.pressed)
            cancel(id, it->second);
    pointers_.clear();
    primary_.reset();
}

void InputSystem::process(const RawPointerEvent& e) {
    const int id = e.pointerId;
    const auto found = pointers_.find(id);
    PointerState* const known = found != pointers_.end() ? &found->second : nullptr;
    const bool pressed = known && known->pressed;
    const bool ending = e.phase == PointerPhase::Released || e.phase == PointerPhase::Cancelled;
    const bool anotherHeld = primary_ && *primary_ != id;
    // The exception lets a pointer pressed before multi-touch was switched off still end; dropping
    // its release would leave it pressed.
    if (!settings_.multiTouch && anotherHeld && !(pressed && ending)) return;
    // A fresh or hovering pointer is what this event says it is; a pressed one stays what
    // pressed.
    if (!pressed) pointers_[id].kind = e.kind;
    switch (e.phase) {
        case PointerPhase::Pressed:
            if (pressed) {
                // Its release never came: that press is over, this one starts afresh.
                cancel(id, *known);
                pointers_.erase(id);
                pointers_[id].kind = e.kind;
            }
            press(id, pointers_[id], e.position);
            break;
        case PointerPhase::Moved:
            move(id, pointers_[id], e.position);
            break;
        case PointerPhase::Released:
            if (known) {
                // A release can arrive at a new place without a move before it. With a threshold
                // of 10, a press at (0, 0) released at (6, 8) is 10 pixels away, so a drag begins
                // here if there is a drag receiver, and the tap is lost.
                if (!(known->position == e.position)) move(id, *known, e.position);
                if (known->pressed) release(id, *known);
            }
            break;
        case PointerPhase::Cancelled:
            if (pressed) cancel(id, *known);
            break;
    }
    if (ending) pointers_.erase(id);
    // Looked up after the erase and after endPress may have named another primary, so releasing
    // the first of two fingers makes the position jump to the one still held.
    const auto primary = primary_ ? pointers_.find(*primary_) : pointers_.end();
    primaryPosition_ = primary != pointers_.end() ? primary->second.position : e.position;
}

PointerEvent InputSystem::eventFor(int id, const PointerState& p, Vec2 delta) const {
    return PointerEvent{id, p.position, p.pressPosition, delta};
}

void InputSystem::press(int id, PointerState& p, Vec2 at) {
    const Vec2 delta = at - p.position;
    p.position = at;
    p.pressPosition = at;
    p.pressed = true;
    p.dragging = false;
    p.pressOrder = ++pressCount_;
    SceneObject* hit = updateOver(id, p);
    SceneObject* down = pointerReceiver(hit, kPressKinds);
    p.downReceiver = down;
    p.tapReceiver = pointerReceiver(hit, static_cast<PointerMask>(PointerEventKind::Tap));
    p.dragReceiver = pointerReceiver(hit, kDragKinds);
    if (!primary_) {
        primary_ = id;
        pressedThisFrame_ = true;
    }
    deliver(down, PointerEventKind::Down, eventFor(id, p, delta));
}

void InputSystem::move(int id, PointerState& p, Vec2 to) {
    const Vec2 delta = to - p.position;
    p.position = to;
    updateOver(id, p);
    if (!p.pressed) return;
    const PointerEvent e = eventFor(id, p, delta);
    // Begin-drag and the first drag share one event whose delta is this move alone. With a
    // threshold of 10 and two moves of 6 pixels to the right, both are sent at the second with a
    // delta of 6, not 12.
    if (!p.dragging && p.dragReceiver && distance(to, p.pressPosition) >= settings_.dragThreshold) {
        p.dragging = true;
        deliver(p.dragReceiver.get(), PointerEventKind::BeginDrag, e);
    }
    if (p.dragging) deliver(p.dragReceiver.get(), PointerEventKind::Drag, e);
}

void InputSystem::release(int id, PointerState& p) {
    SceneObject* hit = updateOver(id, p);
    const PointerEvent e = eventFor(id, p, Vec2{});
    // Taken before the handlers run: they may change what lies under the pointer.
    const bool tapped = !p.dragging && p.tapReceiver &&
                        pointerReceiver(hit, static_cast<PointerMask>(PointerEventKind::Tap)) ==
                            p.tapReceiver.get();
    // endPress clears the receivers, so copies are kept for the calls after it. Ending the press
    // first lets handlers see the pointer as no longer held, and a cancelPointers call from one of
    // them sends no second up.
    const ObjectRef down = p.downReceiver, tap = p.tapReceiver, drag = p.dragReceiver;
    const bool dragging = p.dragging;
    if (primary_ == id) releasedThisFrame_ = true;
    endPress(id, p);
    deliver(down.get(), PointerEventKind::Up, e);
    if (tapped) deliver(tap.get(), PointerEventKind::Tap, e);
    if (dragging) deliver(drag.get(), PointerEventKind::EndDrag, e);
}

void InputSystem::cancel(int id, PointerState& p) {
    const ObjectRef down = p.downReceiver, drag = p.dragReceiver;
    const bool dragging = p.dragging;
    // A press at (100, 100) dragged to (130, 90) gets a delta of (-30, 10), the whole way back in
    // one step.
    PointerEvent e = eventFor(id, p, p.pressPosition - p.position);
    e.position = p.pressPosition;
    e.cancelled = true;
    endPress(id, p);
    p.position = p.pressPosition;
    if (dragging) deliver(drag.get(), PointerEventKind::Drag, e);
    e.delta = Vec2{};
    deliver(down.get(), PointerEventKind::Up, e);
    if (dragging) deliver(drag.get(), PointerEventKind::EndDrag, e);
}

void InputSystem::endPress(int id, PointerState& p) {
    p.pressed = false;
    p.dragging = false;
    p.downReceiver = p.tapReceiver = p.dragReceiver = ObjectRef();
    // Only the end of the primary press hands the role on, to the earliest press still down: with
    // presses 4, 5 and 7 held, ending 4 makes 5 primary. The pressed flag was cleared above so
    // that this pointer cannot be chosen again.
    if (primary_ != id) return;
    primary_.reset();
    uint64_t earliest = UINT64_MAX;
    for (const auto& [otherId, other] : pointers_)
        if (other.pressed && other.pressOrder < earliest) {
            earliest = other.pressOrder;
            primary_ = otherId;
        }
}

SceneObject* InputSystem::updateOver(int id, PointerState& p) {
    SceneObject* hit = hitAt(p.position, p.kind);
    // The kept buffers (handed back empty) are taken for the while: the exit handlers below
    // may route again, and may even make the pointer forgotten, so nothing here is read
    // through `p` after them.
    std::vector<ObjectRef> now = std::move(overNow_);
    std::vector<ObjectRef> before = std::move(overBefore_);
    for (SceneObject* o = hit; o; o = o->parent())
        now.emplace_back(o);
    // The new set is stored before exits are sent, so a handler that routes again compares against
    // it and sends no exit twice. Moving from a child to its parent exits the child alone, since
    // the parent is in both sets.
    before.swap(p.over);
    p.over.assign(now.begin(), now.end());
    const PointerEvent e = eventFor(id, p, Vec2{});
    for (const ObjectRef& old : before)
        if (old && std::find(now.begin(), now.end(), old) == now.end())
            deliver(old.get(), PointerEventKind::Exit, e);
    now.clear();
    before.clear();
    overNow_ = std::move(now);
    overBefore_ = std::move(before);
    return hit;
}

void InputSystem::deliver(SceneObject* receiver, PointerEventKind kind, const PointerEvent& e) {
    if (!receiver) return;
    const ObjectRef alive(receiver);
    // The kept buffer (handed back empty) is taken for the while: a handler may deliver again
    // (a cancel).
    std::vector<Component*> targets = std::move(targets_);
    for (const auto& c : receiver->components())
        if (handlesAny(*c, static_cast<PointerMask>(kind))) targets.push_back(c.get());
    for (Component* c : targets) {
        // An earlier handler may have destroyed the object or disabled this component, so both are
        // tested again, the object first because its components go with it.
        if (!alive || !handlesAny(*c, static_cast<PointerMask>(kind))) continue;
        switch (kind) {
            case PointerEventKind::Tap:
                c->onTap(e);
                break;
            case PointerEventKind::Down:
                c->onPointerDown(e);
                break;
            case PointerEventKind::Up:
                c->onPointerUp(e);
                break;
            case PointerEventKind::Exit:
                c->onPointerExit(e);
                break;
            case PointerEventKind::BeginDrag:
                c->onBeginDrag(e);
                break;
            case PointerEventKind::Drag:
                c->onDrag(e);
                break;
            case PointerEventKind::EndDrag:
                c->onEndDrag(e);
                break;
        }
    }
    targets.clear();
    targets_ = std::move(targets);
}

}  // namespace tn
