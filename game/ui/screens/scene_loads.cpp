/*
 * Asks the world to load a scene and turns a refusal into an error line with the object's path,
 * the scene's name and the reason.
 */
#include "game/ui/screens/scene_loads.h"

#include <string>

#include "engine/core/world.h"

namespace nest {

bool loadSceneOrLog(tn::Component& from, std::string_view sceneName) {
    tn::World& world = from.world();
    std::string error;
    if (world.loadScene(sceneName, &error)) return true;
    world.log().error(from.object().path() + ": cannot load the scene '" + std::string(sceneName) +
                      "': " + error);
    return false;
}

}  // namespace nest
