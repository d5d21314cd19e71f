/*
 * Reads a picture field from JSON: null succeeds with an empty reference, while a null result from
 * loadPicture means failure, with the reason left in err.
 */
#include "engine/render/picture_field.h"

#include "engine/core/world.h"
#include "engine/render/picture_library.h"

namespace tn {

bool FieldCodec<PictureRef>::read(const nlohmann::json& j, PictureRef& out, BindContext& ctx,
                                  std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string())
        return err = std::string("expected a picture path, got ") + jsonKindName(j), false;
    out = loadPicture(ctx.world(), j.get<std::string>(), err);
    return out != nullptr;
}

}  // namespace tn
