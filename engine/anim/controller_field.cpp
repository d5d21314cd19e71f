/*
 * Reads a controller field from JSON through loadAnimatorController, so fields with the same path
 * share one controller; null succeeds and clears the field.
 */
#include "engine/anim/controller_field.h"

#include "engine/core/world.h"

namespace tn {

bool FieldCodec<AnimatorControllerRef>::read(const nlohmann::json& j, AnimatorControllerRef& out,
                                             BindContext& ctx, std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string())
        return err = std::string("expected a controller path, got ") + jsonKindName(j), false;
    // A failed load also overwrites out, leaving it null.
    out = loadAnimatorController(ctx.world(), j.get<std::string>(), err);
    return out != nullptr;
}

}  // namespace tn
