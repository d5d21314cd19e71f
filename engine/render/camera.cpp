/*
 * Maps between world units and screen pixels for an orthographic camera. The member functions pass
 * the camera's own fields and its object's position and rotation to the free functions below,
 * where the scale and the matrix are worked out. Both directions use the same matrix, inverted for
 * screen to world, so they stay consistent. The main-camera helpers fall back to a fixed default
 * view when the world has no main camera.
 */
#include "engine/render/camera.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"

namespace tn {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize)
        .field("minimumViewWidth", &Camera::minimumViewWidth)
        .field("background", &Camera::background);
}

Camera* Camera::main(World& world) {
    SceneObject* o = world.mainCameraObject();
    return o ? o->get<Camera>() : nullptr;
}

float Camera::pixelsPerUnit() const {
    return orthographicPixelsPerUnit(orthographicSize, minimumViewWidth, world().screen());
}

Vec2 Camera::viewSize() const {
    const ScreenSize screen = world().screen();
    const float ppu = pixelsPerUnit();
    return {static_cast<float>(screen.width) / ppu, static_cast<float>(screen.height) / ppu};
}

Affine Camera::worldToScreenMatrix() const {
    return orthographicWorldToScreen(object().position(), object().rotation(), orthographicSize,
                                     world().screen(), minimumViewWidth);
}

Vec3 Camera::worldToScreen(Vec3 p) const {
    return worldToScreenMatrix().apply(p);
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return worldToScreenMatrix().inverse().apply(screen);
}

float orthographicPixelsPerUnit(float orthographicSize, float minimumViewWidth, ScreenSize screen) {
    // A zero, negative or NaN size becomes a tiny positive one, so the division below stays
    // finite.
    const float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    const float byHeight = static_cast<float>(screen.height) / (2.f * half);
    if (!(minimumViewWidth > 0.f)) return byHeight;
    const float byWidth = static_cast<float>(screen.width) / minimumViewWidth;
    // The smaller scale shows more of the world, so both the height and the minimum width fit. On
    // a 1080 by 1920 screen with size 5 and minimum width 10, the height gives 192 and the width
    // 108; 108 wins, and about 17.8 units are visible vertically.
    return byWidth < byHeight ? byWidth : byHeight;
}

Affine orthographicWorldToScreen(Vec3 cameraPosition, float cameraRotation, float orthographicSize,
                                 ScreenSize screen, float minimumViewWidth) {
    const float ppu = orthographicPixelsPerUnit(orthographicSize, minimumViewWidth, screen);
    // The scale is fixed at 1 here, which is why the camera object's own scale does not zoom.
    const Affine view = Affine::fromTRS(cameraPosition, cameraRotation, {1, 1, 1}).inverse();
    const Affine toPixels{ppu,
                          0,
                          0,
                          ppu,
                          0.5f * static_cast<float>(screen.width),
                          0.5f * static_cast<float>(screen.height),
                          1,
                          0};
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
