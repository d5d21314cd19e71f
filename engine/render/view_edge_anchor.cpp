/*
 * Places an object relative to the edges of the main camera's view. placeNow works the target out
 * from the screen size, the safe area and the camera, and place moves the object only when the
 * target differs enough from where it is. On an axis with an edge the target does not depend on
 * the object's own coordinate, so placing it every frame cannot make it drift.
 */
#include "engine/render/view_edge_anchor.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace tn {

namespace {
constexpr EnumName<HorizontalEdge> kHorizontalNames[] = {
    {"None", HorizontalEdge::None},
    {"Left", HorizontalEdge::Left},
    {"Right", HorizontalEdge::Right},
};
constexpr EnumName<VerticalEdge> kVerticalNames[] = {
    {"None", VerticalEdge::None},
    {"Bottom", VerticalEdge::Bottom},
    {"Top", VerticalEdge::Top},
};

// Below this a move is no move: the object keeps its transform (and what caches it stays).
constexpr float kStill = 1e-5f;
}  // namespace

// The pointer is never read; its type alone selects the overload.
EnumNames<HorizontalEdge> enumNames(const HorizontalEdge*) {
    return {"horizontal edge", kHorizontalNames};
}

EnumNames<VerticalEdge> enumNames(const VerticalEdge*) {
    return {"vertical edge", kVerticalNames};
}

void ViewEdgeAnchor::describe(ClassBuilder<ViewEdgeAnchor>& c) {
    c.field("horizontal", &ViewEdgeAnchor::horizontal)
        .field("vertical", &ViewEdgeAnchor::vertical)
        .field("distance", &ViewEdgeAnchor::distance);
}

Vec3 ViewEdgeAnchor::placeNow() const {
    World& w = world();
    const ScreenSize screen = w.screen();
    const ScreenInsets safe = w.safeArea();
    // The safe area's corners in the world, at the object's depth in front of the camera.
    const Affine toWorld = mainWorldToScreen(w).inverse();
    // Insets are measured inwards from each side: on a screen 1200 pixels wide with a right inset
    // of 50, the right edge is taken at pixel 1150.
    const Vec3 lowLeft = toWorld.apply({safe.left, safe.bottom, 0.f});
    const Vec3 highRight = toWorld.apply({static_cast<float>(screen.width) - safe.right,
                                          static_cast<float>(screen.height) - safe.top, 0.f});
    Vec3 p = object().position();
    if (horizontal == HorizontalEdge::Left) p.x = lowLeft.x + distance.x;
    // Subtracted here and added on the left, so a positive distance points inwards on both sides:
    // an edge at x = 8 with distance 0.9 gives 7.1.
    if (horizontal == HorizontalEdge::Right) p.x = highRight.x - distance.x;
    if (vertical == VerticalEdge::Bottom) p.y = lowLeft.y + distance.y;
    if (vertical == VerticalEdge::Top) p.y = highRight.y - distance.y;
    return p;
}

void ViewEdgeAnchor::place() {
    const Vec3 now = object().position();
    const Vec3 p = placeNow();
    if (std::fabs(p.x - now.x) > kStill || std::fabs(p.y - now.y) > kStill)
        object().setPosition({p.x, p.y, now.z});
}

void registerViewEdgeAnchor(World& world) {
    world.types().add<ViewEdgeAnchor>("ViewEdgeAnchor");
}

}  // namespace tn
