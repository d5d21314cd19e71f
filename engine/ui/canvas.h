#pragma once
// The root of an interface tree.
//
// Screen-space overlay: drawn over the world in screen pixels. Its rectangle is the screen
// measured in reference pixels, scaled so that the height is always 720: a 1280×720 screen
// shows it at scale 1, 1920×1080 at 1.5. A wider screen (2520×1080) shows a wider canvas
// (1680×720) and a narrower one (1024×768, 4:3) a narrower canvas (960×720): elements anchored
// to an edge follow that edge, centred ones stay centred, nothing is stretched. Canvas space has
// its origin at the screen's centre. An overlay canvas sits at the scene root; it owns its
// object's transform.
//
// World space: the rectangle is in world units on the canvas's object, sharing coordinates with
// the scene's sprites; it is drawn through the main camera on its sorting layer with its order.
//
// Data: {"type": "Canvas", "renderMode": "WorldSpace", "sortingLayer": "Front", "sortingOrder": 2}

#include <cstdint>
#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/sorting_layer_field.h"
#include "engine/ui/ui_rect.h"

namespace tn {

class World;
struct ScreenSize;

enum class CanvasMode { ScreenOverlay, WorldSpace };
EnumNames<CanvasMode> enumNames(const CanvasMode*);

constexpr Vec2 kReferenceCanvas{1280.f, 720.f};

// Screen pixels per reference pixel for an overlay canvas (height matched).
float overlayCanvasScale(ScreenSize screen);

class Canvas : public Component {
public:
    CanvasMode renderMode = CanvasMode::ScreenOverlay;
    SortingLayerId sortingLayer;  // world space only
    int32_t sortingOrder = 0;     // overlay canvases among themselves; world space in the layer

    static void describe(ClassBuilder<Canvas>& c);

    bool overlay() const { return renderMode == CanvasMode::ScreenOverlay; }
    // Lays the canvas out: an overlay canvas fits its object and rectangle to the screen.
    void layout();
    // The overlay fitting alone (the canvas's UiRect calls it while laying out).
    void fitToScreen();
    // The canvas rectangle in canvas space: the screen in reference pixels for an overlay, the
    // UiRect's rectangle (else an empty one at the origin) in world space.
    Rect rect() const;
    // Screen pixels per canvas unit (for world space through the main camera, at scale 1).
    float scaleFactor() const;
    // From the canvas object's own space (canvas space) to screen pixels, and back.
    Affine canvasToScreenMatrix() const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    Vec2 screenToCanvas(Vec2 screenPoint) const;
    // The rank of the sorting layer in the world's layer list (world space).
    int sortingLayerRank() const;

    // The outermost canvas above the object (or on it); null when it is in none.
    static Canvas* rootOf(const SceneObject& o);

    void onCreated() override { layout(); }
};

// From the object's own space to screen pixels: through its canvas, or through the main camera
// for objects in no canvas.
Affine objectToScreenMatrix(const SceneObject& o);
// Where an interface element sits on the screen, in pixels: the centre of its rectangle (the
// object's origin when it has none). For scripted taps aimed at buttons.
Vec2 screenPosition(const SceneObject& o);

}  // namespace tn
