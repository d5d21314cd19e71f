/*
 * Fits overlay canvases to the screen and converts between an object's own space and screen
 * pixels. The conversions go through objectToScreenMatrix, which lays out the outermost canvas and
 * the object's rectangle before it reads any transform, so a position asked for at any moment
 * matches the current screen. An overlay canvas's world space already is the screen; everything
 * else also passes through the main camera's matrix.
 */
#include "engine/ui/canvas.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace tn {

namespace {
constexpr EnumName<CanvasMode> kCanvasModeNames[] = {
    {"ScreenOverlay", CanvasMode::ScreenOverlay},
    {"WorldSpace", CanvasMode::WorldSpace},
};
}  // namespace

EnumNames<CanvasMode> enumNames(const CanvasMode*) {
    return {"canvas mode", kCanvasModeNames};
}

// The result is above zero even for a screen without height, which fitToScreen and rect rely on
// when they divide by it.
float overlayCanvasScale(ScreenSize screen) {
    return screen.height > 0 ? static_cast<float>(screen.height) / kReferenceCanvas.y : 1.f;
}

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("renderMode", &Canvas::renderMode)
        .field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* Canvas::rootOf(const SceneObject& o) {
    Canvas* root = nullptr;
    // The walk goes on to the top of the scene, so a canvas found later replaces one nested inside
    // it.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (Canvas* c = p->get<Canvas>()) root = c;
    return root;
}

void Canvas::fitToScreen() {
    // World-space canvases and those nested in another canvas keep the transform they were given.
    if (!overlay() || rootOf(object()) != this) return;
    const ScreenSize screen = world().screen();
    const float s = overlayCanvasScale(screen);
    SceneObject& o = object();
    const Vec3 p = o.localPosition();
    o.setLocalPosition({screen.width * 0.5f, screen.height * 0.5f, p.z});
    o.setLocalRotation(0.f);
    o.setLocalScale({s, s, 1.f});
    if (UiRect* rt = o.get<UiRect>()) {
        // With both anchors on one point, the size beyond the anchors is the whole size, whatever
        // the parent's.
        rt->setAnchorMin({0.5f, 0.5f});
        rt->setAnchorMax({0.5f, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchorOffset({});
        // Undoes the object's scale, so that the rectangle covers the screen: 1920×1200 gives s =
        // 1.667 and a rectangle of 1152×720.
        rt->setSizeBeyondAnchors({screen.width / s, screen.height / s});
    }
}

void Canvas::layout() {
    if (UiRect* rt = object().get<UiRect>())
        rt->layout();
    else
        fitToScreen();
}

Rect Canvas::rect() const {
    if (UiRect* rt = object().get<UiRect>()) return rt->currentRect();
    if (!overlay()) return {};
    const ScreenSize screen = world().screen();
    const float s = overlayCanvasScale(screen);
    const Vec2 half{screen.width / s * 0.5f, screen.height / s * 0.5f};
    return {half * -1.f, half};
}

float Canvas::scaleFactor() const {
    if (overlay()) return overlayCanvasScale(world().screen());
    return RenderSystem::worldToScreen(world()).scale().y;
}

Affine Canvas::canvasToScreenMatrix() const {
    return objectToScreenMatrix(object());
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    return canvasToScreenMatrix().apply({p.x, p.y, 0.f}).xy();
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    return canvasToScreenMatrix().inverse().apply({p.x, p.y, 0.f}).xy();
}

int Canvas::sortingLayerRank() const {
    if (const RenderSystem* render = world().system<RenderSystem>()) {
        const int r = sortingLayer.rankIn(render->sortingLayers());
        // A negative rank means the layer is not in the list; the rank stored in the field then
        // serves.
        if (r >= 0) return r;
    }
    return sortingLayer.rank;
}

Affine objectToScreenMatrix(const SceneObject& o) {
    const Canvas* const canvas = Canvas::rootOf(o);
    // Has to come before localToWorld: fitting an overlay canvas rewrites its object's transform,
    // and the matrix would otherwise show the previous screen size.
    if (canvas) const_cast<Canvas*>(canvas)->layout();
    if (UiRect* rt = o.get<UiRect>()) rt->layout();
    const Affine local = o.localToWorld();
    if (canvas && canvas->overlay()) return local;  // the overlay's world space is the screen
    return RenderSystem::worldToScreen(o.world()) * local;
}

Vec2 screenPosition(const SceneObject& o) {
    const Affine m = objectToScreenMatrix(o);
    Vec2 centre;
    if (UiRect* rt = o.get<UiRect>()) centre = rt->currentRect().center();
    return m.apply({centre.x, centre.y, 0.f}).xy();
}

}  // namespace tn
