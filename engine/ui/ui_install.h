#pragma once
// Registers the interface component types (UiRect, Canvas, CanvasGroup, Image, Text,
// Button, ScrollRect, GridLayoutGroup) and adds the UiSystem, which owns the interface raycaster
// and lays the canvases out twice a frame: at the input step, after the pointer was routed
// against the rectangles as they were last drawn (so a tap hits what the player saw), and
// before drawing. A pass lays out the elements marked since the last one (ui_rect.h), and the
// few that read the screen or their children every time (screen canvases, canvases without a
// rectangle and what lies directly on them, grids); after a change of the scene's shape, every
// element once.

#include <cstdint>
#include <vector>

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

    // Lays the canvases in the world out, top down.
    void layoutAll(World& world);

private:
    friend class UiRect;
    // An object's rectangle, or its canvas when it has none; `always` when laid out by every
    // pass.
    struct Element {
        UiRect* rect;
        Canvas* canvas;
        bool always;
    };
    UiRaycaster raycaster_;
    SceneList<Element> elements_;
    std::vector<UiRect*> marked_;  // marked since the last pass, each once
    uint64_t laidOutStructure_ = UINT64_MAX;
};

// Registers the types, adds the UiSystem and hands its raycaster to the InputSystem when the
// world has one (install input first).
void installUi(World& world);

}  // namespace tn
