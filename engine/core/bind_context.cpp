/*
 * Collects fixups while a file is read and runs them in finish(), which turns failures into
 * messages with file and place.
 */
#include "engine/core/bind_context.h"

#include "engine/core/scene_object.h"

namespace tn {

std::string BindContext::where() const {
    if (!where_.object) return {};
    return "object '" + where_.object->path() + "': component '" + std::string(where_.component) +
           "': field '" + std::string(where_.field) + "'";
}

void BindContext::defer(std::function<bool(std::string&)> fixup) {
    // The place is put into words now, since where_ may name another field by the time finish()
    // runs.
    deferred_.push_back({where(), holder_, std::move(fixup)});
}

SceneObject* BindContext::resolve(std::string_view path, SceneObject& holder) const {
    return resolver_ ? resolver_(path, holder) : nullptr;
}

bool BindContext::finish(std::vector<std::string>& errors) {
    bool ok = true;
    for (auto& d : deferred_) {
        std::string e;
        // A failure doesn't stop the loop, so one run reports every failed fixup.
        if (!d.fixup(e)) {
            errors.push_back(file_ + ": " + d.where + ": " + e);
            ok = false;
        }
    }
    deferred_.clear();
    return ok;
}

}  // namespace tn
