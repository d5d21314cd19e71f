/*
 * Turns a JSON value into a clip through the world's AudioSystem, with null as a valid "no clip".
 */
#include "engine/audio/clip_field.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace tn {

bool FieldCodec<AudioClipRef>::read(const nlohmann::json& j, AudioClipRef& out, BindContext& ctx,
                                    std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string())
        return err = std::string("expected a clip path, got ") + jsonKindName(j), false;
    AudioSystem* audio = ctx.world().system<AudioSystem>();
    if (!audio) return err = "audio is not installed in this world", false;
    out = audio->clip(j.get<std::string>(), err);
    // A null here means the load failed, and clip() has already put the reason in err.
    return out != nullptr;
}

}  // namespace tn
