/*
 * Maps between world units and screen pixels. Point conversions rest on the matrix from
 * orthographicWorldToScreen, and the reverse direction inverts that same matrix, so the two agree.
 * It is rebuilt on each call, so moving the camera or resizing the screen takes effect at once.
 */
#include "engine/render/camera.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"

namespace tn {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize).field("background", &Camera::background);
}

Camera* Camera::main(World& world) {
    // Null both when there is no main camera object and when that object carries no Camera, so
    // callers must test the result.
    SceneObject* o = world.mainCameraObject();
    return o ? o->get<Camera>() : nullptr;
}

float Camera::pixelsPerUnit() const {
    // A size of zero or below becomes a tiny positive one, keeping the division finite.
    // orthographicWorldToScreen applies the same floor, so both scales match: 720 pixels at size 5
    // give 72 per unit.
    const float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(world().screen().height) / (2.f * half);
}

Affine Camera::worldToScreenMatrix() const {
    return orthographicWorldToScreen(object().position(), object().rotation(), orthographicSize,
                                     world().screen());
}

Vec3 Camera::worldToScreen(Vec3 p) const {
    return worldToScreenMatrix().apply(p);
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return worldToScreenMatrix().inverse().apply(screen);
}

Affine orthographicWorldToScreen(Vec3 cameraPosition, float cameraRotation, float orthographicSize,
                                 ScreenSize screen) {
    const float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    const float ppu = static_cast<float>(screen.height) / (2.f * half);
    const Affine view = Affine::fromTRS(cameraPosition, cameraRotation, {1, 1, 1}).inverse();
    const Affine toPixels{ppu,
                          0,
                          0,
                          ppu,
                          0.5f * static_cast<float>(screen.width),
                          0.5f * static_cast<float>(screen.height),
                          1,
                          0};
    // The view applies first and puts the camera at the origin; scaling and the half-screen shift
    // follow. On a 1280 by 720 screen the camera's own position lands on (640, 360).
    return toPixels * view;
}

Affine mainWorldToScreen(World& world) {
    if (const Camera* cam = Camera::main(world)) return cam->worldToScreenMatrix();
    return orthographicWorldToScreen(Vec3{}, 0.f, 5.f, world.screen());
}

Vec3 mainScreenToWorld(World& world, Vec3 screen) {
    return mainWorldToScreen(world).inverse().apply(screen);
}

void registerCamera(World& world) {
    world.types().add<Camera>("Camera");
}

}  // namespace tn
