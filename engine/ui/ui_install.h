#pragma once
// Registers the interface component types (UiRect, Canvas, CanvasGroup, Image, Text,
// Button, ScrollRect, GridLayoutGroup) and adds the UiSystem, which owns the interface raycaster
// and lays every canvas out twice a frame: at the input step, after the pointer was routed
// against the rectangles as they were last drawn (so a tap hits what the player saw), and
// before drawing.

#include "engine/core/scene_list.h"
#include "engine/core/world_system.h"
#include "engine/ui/ui_raycaster.h"

namespace tn {

class Canvas;
class UiRect;
class World;

class UiSystem : public WorldSystem {
public:
    void onInput(World& world) override;   // lays out (the input router has run before)
    void onRender(World& world) override;  // lays out (renderables also lay themselves out)
    PointerRaycaster& raycaster() { return raycaster_; }

    // Lays every canvas in the world out, top down.
    void layoutAll(World& world);

private:
    // An object's rectangle, or its canvas when it has none.
    struct Element {
        UiRect* rect;
        Canvas* canvas;
    };
    UiRaycaster raycaster_;
    SceneList<Element> elements_;
};

// Registers the types, adds the UiSystem and hands its raycaster to the InputSystem when the
// world has one (install input first).
void installUi(World& world);

}  // namespace tn
