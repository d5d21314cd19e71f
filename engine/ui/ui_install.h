#pragma once
// Registers the interface component types (UiRect, Canvas, CanvasGroup, Image, Text,
// Button, ScrollRect, GridLayoutGroup) and adds the UiSystem, which lays every canvas out before
// input is routed and before drawing, and owns the interface raycaster.

#include "engine/core/world_system.h"
#include "engine/ui/ui_raycaster.h"

namespace tn {

class World;

class UiSystem : public WorldSystem {
public:
    void onInput(World& world) override;   // lays out (the input router runs after)
    void onRender(World& world) override;  // lays out (renderables also lay themselves out)
    PointerRaycaster& raycaster() { return raycaster_; }

    // Lays every canvas in the world out, top down.
    static void layoutAll(World& world);

private:
    UiRaycaster raycaster_;
};

// Registers the types, adds the UiSystem and hands its raycaster to the InputSystem when the
// world has one (install input first).
void installUi(World& world);

}  // namespace tn
