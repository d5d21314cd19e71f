#pragma once
// Turns a scroll view into a carousel that shows one item at a time. It sits on the scroll
// view's content, which also carries a grid layout and is anchored and pivoted at the centre of
// the view (the content's local position then says where its centre is). When created it lays
// the content's children out in one row (or column) of equal cells, shrinks the view to one
// cell and works out the content position that centres each item. Every frame it tracks the
// item nearest the view's centre, scales that item up to `focusedElementScale` and its
// neighbours towards `unfocusedElementsScale` as they move, and once the player lets go and the
// view has slowed below 100 units a second it eases the content onto the nearest item. The
// step buttons move one item at a time, at most once every 0.4 seconds, and are dimmed at the
// ends.
//
// In a column the snap positions are listed from the bottom item up, so snap position i centres
// item n - 1 - i. The carousel needs at least two items.
// Data: {"type": "ScrollRectSnapController", "horizontalList": true, "cellSizeX": 420,
//        "cellSizeY": 460, "spacing": 40, "lerpingSpeed": 0.2, "focusedElementScale": 1,
//        "unfocusedElementsScale": 0.8, "backwardButton": "Canvas/Back",
//        "forwardButton": "Canvas/Forward"}

#include <cstdint>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace tn {
class GridLayoutGroup;
class ScrollRect;
class UiRect;
}  // namespace tn

class ScrollRectSnapController : public tn::Component {
public:
    // Row (true) or column (false).
    bool horizontalList = true;
    // The item cell, unless the grid already has one.
    float cellSizeX = 0.f;
    float cellSizeY = 0.f;
    // Gap between items, unless the grid already has one along the axis.
    float spacing = 0.f;
    // Share of the remaining distance covered per frame while snapping.
    float lerpingSpeed = 0.2f;
    float focusedElementScale = 1.f;
    float unfocusedElementsScale = 0.8f;
    // The step buttons; each carries an image and a button.
    tn::ObjectRef backwardButton;
    tn::ObjectRef forwardButton;

    // The items: the content's children, in order, taken when the carousel is created.
    std::vector<tn::ObjectRef> listOfCharacters;
    // Content position along the axis of each snap point.
    std::vector<float> snapPositions;
    // Half a step: (cell size along the axis + spacing) / 2.
    float currentCharCheckTemp = 0.f;
    // Where the content is eased to.
    tn::Vec3 newLerpPosition;
    bool lerping = false;
    // The pointer is held down.
    bool holdingRect = false;
    // A step button was used less than 0.4 s ago.
    bool buttonPressed = false;
    // Index of the focused item.
    int32_t currentCharacter = 0;

    static void describe(tn::ClassBuilder<ScrollRectSnapController>& c);

    void onCreated() override;
    void onUpdate() override;

    void BackwardButtonPressed();
    void ForwardButtonPressed();
    void SetLerpPositionToClosestSnapPoint();
    void SetCurrentCharacter();
    static void SetButtonActive(tn::SceneObject* button);
    static void SetButtonInactive(tn::SceneObject* button);
    // Waits 0.4 s, then allows the next step.
    tn::Routine ButtonPressed();

private:
    // The content's local position along the axis.
    float position() const;
    float axisVelocity() const;
    // The first snap position that holds p, or -1.
    int holdingSnap(float p) const;
    // The snap position that centres item `item`.
    float snapFor(int item) const;
    void step(int by);
    void updateScales(float p);
    void snapTowardsTarget();
    void updateStepButtons(float p);
    int itemCount() const { return static_cast<int>(listOfCharacters.size()); }
    void setItemScale(int index, float s);
    void moveContentTo(tn::Vec3 local);

    tn::ComponentRef<tn::ScrollRect> scrollView_;
    tn::ComponentRef<tn::UiRect> contentRect_;
};
