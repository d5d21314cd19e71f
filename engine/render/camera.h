#pragma once
// The orthographic camera of a scene. The main camera is the one on the object tagged
// "MainCamera". The screen is in pixels, origin bottom-left, y up. The view is centred on the
// camera object's world position and turns with its rotation; its scale does not zoom.
//
// The view is 2 * orthographicSize world units high and as wide as the screen's shape makes it:
// a wider screen sees more to the sides, a narrower one less. A scene laid out for a width can
// keep it: with minimumViewWidth set, a screen too narrow to show that width at this height
// shows that width instead, and more above and below.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class World;
struct ScreenSize;

class Camera : public Component {
public:
    float orthographicSize = 5.f;  // half the visible height in world units (10 units high)
    float minimumViewWidth = 0.f;  // world units; 0: none
    Color background{0.1f, 0.1f, 0.12f, 1.f};

    static void describe(ClassBuilder<Camera>& c);
    static Camera* main(World& world);

    // A screen point (pixels) at a depth in front of the camera, to a world point: x and y
    // through the orthographic projection, z = camera z + depth.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Affine worldToScreenMatrix() const;
    float pixelsPerUnit() const;
    // The world's size the view shows now, in units.
    Vec2 viewSize() const;
};

// Screen pixels per world unit for a view 2 * orthographicSize high on `screen` that is at
// least `minimumViewWidth` wide (0: no such bound).
float orthographicPixelsPerUnit(float orthographicSize, float minimumViewWidth, ScreenSize screen);
// World to screen pixels for an orthographic camera at `cameraPosition`, turned by
// `cameraRotation` degrees, showing 2 * orthographicSize world units over the screen's height
// (more when the screen is narrower than `minimumViewWidth`); depth becomes z - camera z.
Affine orthographicWorldToScreen(Vec3 cameraPosition, float cameraRotation, float orthographicSize,
                                 ScreenSize screen, float minimumViewWidth = 0.f);
// Through the main camera, or with none through a camera at the origin 10 units high.
Affine mainWorldToScreen(World& world);
// The reverse: a screen point (pixels) at a depth in front of the camera to a world point.
Vec3 mainScreenToWorld(World& world, Vec3 screen);
// Registers the type "Camera".
void registerCamera(World& world);

}  // namespace tn
