#pragma once
// The orthographic camera of a scene. The main camera is the one on the object tagged
// "MainCamera". The screen is in pixels, origin bottom-left, y up.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

class World;

class Camera : public Component {
public:
    float orthographicSize = 5.f;  // half the visible height in world units (10 units high)
    Color background{0.1f, 0.1f, 0.12f, 1.f};

    static void describe(ClassBuilder<Camera>& c);
    static Camera* main(World& world);

    // A screen point (pixels) at a depth in front of the camera, to a world point: x and y
    // through the orthographic projection, z = camera z + depth.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Affine worldToScreenMatrix() const;
    float pixelsPerUnit() const;
};

}  // namespace tn
