#pragma once
// The screens' way to move on to another scene: the load happens early in the next frame; a
// scene that cannot be loaded leaves the player where they are and says why in the log.

#include <string_view>

namespace tn {
class Component;
}

namespace nest {

// False when the scene cannot be loaded (logged as an error naming the component).
bool loadSceneOrLog(tn::Component& from, std::string_view sceneName);

}  // namespace nest
