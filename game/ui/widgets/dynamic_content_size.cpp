/*
 * Measures the first child, sizes the container for all children plus gaps, then places them one
 * by one along the axis. SetSizeAndChildern only starts the routine; WaitAndDoWork does the work
 * once the frame has ended. Without children, or without a rect on the container or the first
 * child, nothing is changed.
 */
#include "game/ui/widgets/dynamic_content_size.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace {

// Gives the element the size `size`, whatever its anchors span.
void setSize(tn::UiRect& r, tn::Vec2 size) {
    // An element's size is its anchors' span plus the size beyond them, so the difference is added
    // to the latter: span 300, beyond -20 and a wanted 200 give -20 + (200 - 280) = -100.
    r.setSizeBeyondAnchors(r.sizeBeyondAnchors() + (size - r.size()));
    r.layout();
}

// Centres the child's pivot at `at` in its container's own space.
void place(tn::UiRect& child, tn::UiRect& container, tn::Vec2 at) {
    child.setAnchorMin({0.5f, 0.5f});
    child.setAnchorMax({0.5f, 0.5f});
    // Both anchors sit at the container's centre now, so the offset is counted from there.
    child.setAnchorOffset(at - container.rect().center());
    child.layout();
}

}  // namespace

void DynamicContentSize::describe(tn::ClassBuilder<DynamicContentSize>& c) {
    c.field("isVertical", &DynamicContentSize::isVertical)
        .field("itemSpacing", &DynamicContentSize::itemSpacing)
        .message("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern)
        .routine("WaitAndDoWork", &DynamicContentSize::WaitAndDoWork);
}

void DynamicContentSize::SetSizeAndChildern() {
    startRoutine("WaitAndDoWork");
}

tn::Routine DynamicContentSize::WaitAndDoWork() {
    co_await tn::endOfFrame();
    tn::SceneObject& box = object();
    tn::UiRect* container = box.get<tn::UiRect>();
    const size_t n = box.childCount();
    if (n == 0 || !container) co_return;
    tn::UiRect* first = box.child(0)->get<tn::UiRect>();
    if (!first) co_return;
    const tn::Vec2 size = container->size();
    const float count = static_cast<float>(n);
    if (isVertical) {
        // A first child whose length follows the container is measured against 1 unit, not against
        // the container's former length.
        setSize(*container, {size.x, 1.f});
        box.child(0)->setLocalScale({1.f, 1.f, 1.f});
        itemSize = first->size().y;
        // Three items of 50 with spacing 10 need 4 * 10 + 3 * 50 = 190; their centres then fall at
        // 60, 0 and -60.
        const float height = (count + 1.f) * itemSpacing + count * itemSize;
        setSize(*container, {size.x, height});
        float y = height / 2.f - itemSpacing - itemSize / 2.f;
        for (size_t i = 0; i < n; ++i, y -= itemSpacing + itemSize) {
            tn::SceneObject* c = box.child(i);
            c->setLocalScale({1.f, 1.f, 1.f});
            // A child without a rect is not placed but still takes up its slot.
            if (tn::UiRect* r = c->get<tn::UiRect>()) {
                setSize(*r, {size.x, itemSize});
                place(*r, *container, {0.f, y});
            }
        }
    } else {
        setSize(*container, {1.f, size.y});
        box.child(0)->setLocalScale({1.f, 1.f, 1.f});
        itemSize = first->size().x;
        const float width = (count + 1.f) * itemSpacing + count * itemSize;
        setSize(*container, {width, size.y});
        float x = width / 2.f - itemSpacing - itemSize / 2.f;
        for (size_t i = 0; i < n; ++i, x -= itemSpacing + itemSize) {
            tn::SceneObject* c = box.child(i);
            c->setLocalScale({1.f, 1.f, 1.f});
            if (tn::UiRect* r = c->get<tn::UiRect>()) {
                setSize(*r, {itemSize, size.y});
                place(*r, *container, {x, 0.f});
            }
        }
    }
}
