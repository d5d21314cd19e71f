#include "engine/core/bind_context.h"

namespace tn {

void BindContext::defer(std::function<bool(std::string&)> fixup) {
    deferred_.push_back({where_, holder_, std::move(fixup)});
}

SceneObject* BindContext::resolve(std::string_view path, SceneObject& holder) const {
    return resolver_ ? resolver_(path, holder) : nullptr;
}

bool BindContext::finish(std::vector<std::string>& errors) {
    bool ok = true;
    for (auto& d : deferred_) {
        std::string e;
        if (!d.fixup(e)) {
            errors.push_back(file_ + ": " + d.where + ": " + e);
            ok = false;
        }
    }
    deferred_.clear();
    return ok;
}

}  // namespace tn
