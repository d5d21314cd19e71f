/*
 * Returns an object's own position unless its root canvas is an overlay, in which case the screen
 * position is projected through the main camera.
 */
#include "game/room/world_point.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace nest {

tn::Vec3 RoomWorldPoint(const tn::SceneObject& object) {
    const tn::Canvas* canvas = tn::Canvas::rootOf(object);
    if (!canvas || !canvas->overlay()) return object.position();
    const tn::Vec2 screen = tn::screenPosition(object);
    tn::World& world = object.world();
    const tn::SceneObject* camera = world.mainCameraObject();
    // A camera at z = -10 gives depth 10, its distance to z = 0.
    const float depth = camera ? -camera->position().z : 10.f;  // the room's plane
    return tn::mainScreenToWorld(world, {screen.x, screen.y, depth});
}

}  // namespace nest
