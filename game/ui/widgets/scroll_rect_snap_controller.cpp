/*
 * Turns a scroll view into a picker that comes to rest on one item. onCreated lays the items out
 * in a single line and computes a snap position for each; onUpdate then derives the current item
 * from the content's position, lets a slow, released list glide to the nearest snap, scales the
 * items by distance and switches the arrow buttons. The arrows set the same glide target through
 * step. The flags holdingRect, lerping and buttonPressed decide what may move the content, and an
 * empty snapPositions keeps onUpdate idle.
 */
#include "game/ui/widgets/scroll_rect_snap_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr float kSnapBelowSpeed = 100.f;  // canvas units per second
constexpr float kStepLockSeconds = 0.4f;
constexpr float kArrivedWithin = 1.f;

// Gives the element the size `size`, whatever its anchors span.
void setSize(tn::UiRect& r, tn::Vec2 size) {
    r.setSizeBeyondAnchors(r.sizeBeyondAnchors() + (size - r.size()));
    r.layout();
}

}  // namespace

void ScrollRectSnapController::describe(tn::ClassBuilder<ScrollRectSnapController>& c) {
    c.field("horizontalList", &ScrollRectSnapController::horizontalList)
        .field("cellSizeX", &ScrollRectSnapController::cellSizeX)
        .field("cellSizeY", &ScrollRectSnapController::cellSizeY)
        .field("spacing", &ScrollRectSnapController::spacing)
        .field("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed)
        .field("focusedElementScale", &ScrollRectSnapController::focusedElementScale)
        .field("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale)
        .field("backwardButton", &ScrollRectSnapController::backwardButton)
        .field("forwardButton", &ScrollRectSnapController::forwardButton)
        .message("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
        .message("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
        .routine("ButtonPressed", &ScrollRectSnapController::ButtonPressed);
}

void ScrollRectSnapController::onCreated() {
    buttonPressed = false;
    lerping = false;
    currentCharacter = 0;

    tn::SceneObject& content = object();
    tn::GridLayoutGroup* grid = content.get<tn::GridLayoutGroup>();
    contentRect_ = content.get<tn::UiRect>();
    tn::SceneObject* view = content.parent();
    scrollView_ = view ? view->get<tn::ScrollRect>() : nullptr;
    if (!grid || !contentRect_ || !scrollView_) {
        world().log().error(content.path() +
                            ": ScrollRectSnapController needs a GridLayoutGroup and a UiRect on "
                            "its object and a ScrollRect on its parent");
        return;
    }

    // A cell size set on the grid wins and overwrites the fields here; only a grid left at 0, 0
    // takes the fields' values.
    if (grid->cellSize == tn::Vec2{0.f, 0.f}) {
        grid->cellSize = {cellSizeX, cellSizeY};
    } else {
        cellSizeX = grid->cellSize.x;
        cellSizeY = grid->cellSize.y;
    }
    if (tn::UiRect* viewRect = view->get<tn::UiRect>()) setSize(*viewRect, {cellSizeX, cellSizeY});

    tn::ScrollRect& scroll = *scrollView_.get();
    scroll.horizontal = horizontalList;
    scroll.vertical = !horizontalList;
    if (horizontalList) {
        if (grid->spacing == tn::Vec2{0.f, 0.f})
            grid->spacing = {spacing, 0.f};
        else if (grid->spacing.x != 0.f)
            spacing = grid->spacing.x;
        grid->startAxis = tn::GridAxis::Vertical;
        grid->constraint = tn::GridConstraint::FixedRowCount;
        // Half the distance between neighbouring snaps, e.g. (200 + 20) / 2 = 110; holdingSnap and
        // updateScales both build on it.
        currentCharCheckTemp = (cellSizeX + spacing) / 2.f;
    } else {
        if (grid->spacing == tn::Vec2{0.f, 0.f})
            grid->spacing = {0.f, spacing};
        else if (grid->spacing.y != 0.f)
            spacing = grid->spacing.y;
        grid->startAxis = tn::GridAxis::Horizontal;
        grid->constraint = tn::GridConstraint::FixedColumnCount;
        currentCharCheckTemp = (cellSizeY + spacing) / 2.f;
    }
    grid->constraintCount = 1;

    snapPositions.clear();
    for (size_t i = 0; i < content.childCount(); ++i)
        listOfCharacters.emplace_back(content.child(i));

    const float n = static_cast<float>(itemCount());
    tn::UiRect& rect = *contentRect_.get();
    float first = 0.f;
    if (horizontalList) {
        // Three cells of 200 with spacing 20 give a width of 640 and a first snap of 320 - 100 =
        // 220; with a step of 220 the snaps become 220, 0 and -220.
        const float width = n * cellSizeX + (n - 1.f) * spacing;
        setSize(rect, {width, cellSizeY});
        rect.setAnchorOffset({width - 2.f * spacing, rect.anchorOffset().y});
        first = width / 2.f - cellSizeX / 2.f;
    } else {
        const float height = n * cellSizeY + (n - 1.f) * spacing;
        setSize(rect, {cellSizeX, height});
        rect.setAnchorOffset({rect.anchorOffset().x, -(height - 2.f * spacing)});
        first = height / 2.f - cellSizeY / 2.f;
    }
    rect.layout();

    const float stepLength = (horizontalList ? cellSizeX : cellSizeY) + spacing;
    for (int i = 0; i < itemCount(); ++i) {
        snapPositions.push_back(first - static_cast<float>(i) * stepLength);
        setItemScale(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
    }
}

float ScrollRectSnapController::position() const {
    const tn::Vec3 p = object().localPosition();
    return horizontalList ? p.x : p.y;
}

float ScrollRectSnapController::axisVelocity() const {
    const tn::ScrollRect* scroll = scrollView_.get();
    if (!scroll) return 0.f;
    return horizontalList ? scroll->velocity.x : scroll->velocity.y;
}

// Finds the snap whose range contains p, or -1 when p lies beyond either end. The result indexes
// snapPositions and is an item number only in a horizontal list.
int ScrollRectSnapController::holdingSnap(float p) const {
    const float h = currentCharCheckTemp;
    for (size_t i = 0; i < snapPositions.size(); ++i) {
        const float snap = snapPositions[i];
        // The lower edge reaches one unit further, so rounding leaves no gap between ranges: with
        // h = 110, p = 109.5 fits the snaps at 220 and 0, and the first one wins.
        if (p > snap - h - 1.f && p <= snap + h) return static_cast<int>(i);
    }
    return -1;
}

// A vertical list runs the other way: item 0 of three belongs to content y = -220, the last entry,
// so the index is mirrored. The snaps are symmetric about 0, which makes the mirrored entry the
// negative of snapPositions[item].
float ScrollRectSnapController::snapFor(int item) const {
    return snapPositions[static_cast<size_t>(horizontalList ? item : itemCount() - 1 - item)];
}

void ScrollRectSnapController::SetCurrentCharacter() {
    const int i = holdingSnap(position());
    if (i >= 0) currentCharacter = horizontalList ? i : itemCount() - 1 - i;
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const int i = holdingSnap(position());
    if (i < 0) return;
    currentCharacter = horizontalList ? i : itemCount() - 1 - i;
    const float snap = snapPositions[static_cast<size_t>(i)];
    newLerpPosition = horizontalList ? tn::Vec3{snap, 0.f, 0.f} : tn::Vec3{0.f, snap, 0.f};
    lerping = true;
}

void ScrollRectSnapController::setItemScale(int index, float s) {
    if (index < 0 || index >= itemCount()) return;
    if (tn::SceneObject* item = listOfCharacters[static_cast<size_t>(index)].get())
        item->setLocalScale({s, s, 1.f});
}

// Sets z directly, but x and y by shifting the anchor offset by the difference; layout follows at
// once because snapTowardsTarget measures the new position right after.
void ScrollRectSnapController::moveContentTo(tn::Vec3 local) {
    tn::SceneObject& content = object();
    const tn::Vec3 now = content.localPosition();
    content.setLocalPosition({now.x, now.y, local.z});
    if (tn::UiRect* rect = contentRect_.get()) {
        rect->setAnchorOffset(rect->anchorOffset() + (local.xy() - now.xy()));
        rect->layout();
    } else {
        content.setLocalPosition(local);
    }
}

void ScrollRectSnapController::onUpdate() {
    if (!scrollView_ || snapPositions.empty()) return;
    if (const tn::InputSystem* input = world().system<tn::InputSystem>()) {
        const bool held = input->pointerHeld();
        // While a finger is down the target is the present place, so a glide in progress ends
        // where it is touched. During the step lock this is skipped, otherwise the press would
        // replace the arrow's target.
        if ((input->pointerPressedThisFrame() || held) && !buttonPressed) {
            holdingRect = true;
            SetCurrentCharacter();
            newLerpPosition = object().localPosition();
        }
        // A touch the system took away ends the hold as a release does.
        if (input->pointerReleasedThisFrame() || !held) holdingRect = false;
    }

    const float v = axisVelocity();
    // At rest this branch runs again on the next update: the target equals the position and
    // snapTowardsTarget finishes at once. During a glide the current item only follows the
    // position, so it can differ for a while from the one step chose.
    if (!lerping && !holdingRect && std::isfinite(v) && std::fabs(v) < kSnapBelowSpeed)
        SetLerpPositionToClosestSnapPoint();
    else
        SetCurrentCharacter();

    updateScales(position());
    snapTowardsTarget();
    updateStepButtons(position());
}

void ScrollRectSnapController::updateScales(float p) {
    const int c = currentCharacter;
    if (c < 0 || c >= itemCount()) return;
    const float F = focusedElementScale, U = unfocusedElementsScale;
    const float h = currentCharCheckTemp;
    // The content's signed distance from item c's snap; the vertical form adds p because
    // snapPositions[c] is the negative of that item's snap.
    const float d = horizontalList ? snapPositions[static_cast<size_t>(c)] - p
                                   : snapPositions[static_cast<size_t>(c)] + p;
    const auto scaleAt = [&](float e) {
        // Falls evenly from F at distance 0 to U one step away, and no lower: with F = 1, U = 0.5
        // and h = 110, a distance of 110 gives |0.25 - 1| = 0.75.
        return std::max(U, std::fabs(std::fabs(e) * (F - U) / std::fabs(2.f * h) - F));
    };
    if (c > 0) setItemScale(c - 1, scaleAt(d + 2.f * h));
    setItemScale(c, scaleAt(d));
    if (c + 1 < itemCount()) setItemScale(c + 1, scaleAt(d - 2.f * h));
}

void ScrollRectSnapController::snapTowardsTarget() {
    if (!lerping) return;
    const tn::Vec3 now = object().localPosition();
    // Covers the fraction lerpingSpeed of what is left, so alone it would only approach the
    // target; at 0.5, a distance of 220 drops below kArrivedWithin on the eighth update and the
    // rest is jumped.
    const tn::Vec3 next = now + (newLerpPosition - now) * lerpingSpeed;
    moveContentTo(next);
    if (distance(object().localPosition(), newLerpPosition) >= kArrivedWithin) return;
    moveContentTo(newLerpPosition);
    // Leftover scroll speed would carry the content off the snap again.
    if (tn::ScrollRect* scroll = scrollView_.get()) scroll->velocity = {};
    lerping = false;
    for (int i = 0; i < itemCount(); ++i)
        if (i != currentCharacter) setItemScale(i, unfocusedElementsScale);
}

void ScrollRectSnapController::updateStepButtons(float p) {
    // With snaps from 220 to -220 and spacing 20, a horizontal list's forward arrow works while p
    // > -210 and its backward one while p < 210; a vertical list swaps the two, as its first item
    // sits at the lowest snap.
    const float last = snapPositions.back() + spacing / 2.f;
    const float first = snapPositions.front() - spacing / 2.f;
    const bool towardsEnd = p > last, towardsStart = p < first;
    tn::SceneObject* forward = forwardButton.get();
    tn::SceneObject* backward = backwardButton.get();
    const bool forwardOn = horizontalList ? towardsEnd : towardsStart;
    const bool backwardOn = horizontalList ? towardsStart : towardsEnd;
    if (forwardOn)
        SetButtonActive(forward);
    else
        SetButtonInactive(forward);
    if (backwardOn)
        SetButtonActive(backward);
    else
        SetButtonInactive(backward);
}

namespace {

void setStepButton(tn::SceneObject* button, float alpha, bool interactable) {
    if (!button) return;
    if (tn::Image* image = button->get<tn::Image>()) image->color = {1.f, 1.f, 1.f, alpha};
    if (tn::Button* b = button->get<tn::Button>()) b->interactable = interactable;
}

}  // namespace

void ScrollRectSnapController::SetButtonActive(tn::SceneObject* button) {
    setStepButton(button, 1.f, true);
}

void ScrollRectSnapController::SetButtonInactive(tn::SceneObject* button) {
    setStepButton(button, 0.3f, false);
}

// Does nothing during the lock or past either end. The lock is taken here and released by
// ButtonPressed after kStepLockSeconds, whether or not the glide has arrived.
void ScrollRectSnapController::step(int by) {
    const int to = currentCharacter + by;
    if (buttonPressed || to < 0 || to >= itemCount()) return;
    buttonPressed = true;
    currentCharacter = to;
    const tn::Vec3 now = object().localPosition();
    const float snap = snapFor(to);
    newLerpPosition = horizontalList ? tn::Vec3{snap, now.y, 0.f} : tn::Vec3{now.x, snap, 0.f};
    lerping = true;
    startRoutine(ButtonPressed(), "ButtonPressed");
}

void ScrollRectSnapController::BackwardButtonPressed() {
    step(-1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
    step(+1);
}

tn::Routine ScrollRectSnapController::ButtonPressed() {
    co_await tn::seconds(kStepLockSeconds);
    buttonPressed = false;
}
