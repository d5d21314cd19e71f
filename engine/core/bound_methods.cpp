/*
 * Walks each object tree depth first and compares the method names bound by its components with
 * the messages the receiving objects answer. An object's own components are checked before its
 * children. Problems are appended to errors without stopping the walk, so one pass reports them
 * all.
 */
#include "engine/core/bound_methods.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"

namespace tn {

namespace {

bool receives(const SceneObject& receiver, std::string_view method) {
    // The message lookup climbs the base classes, so an inherited message counts.
    for (const auto& c : receiver.components())
        if (c->classInfo().message(method)) return true;
    return false;
}

std::string componentNames(const SceneObject& receiver) {
    std::string names;
    for (const auto& c : receiver.components())
        names += (names.empty() ? "" : ", ") + c->classInfo().name();
    return names.empty() ? "no components" : "components " + names;
}

void checkObject(const SceneObject& o, const std::string& file, std::vector<std::string>& errors,
                 std::vector<Component::BoundMethod>& bound) {
    for (const auto& c : o.components()) {
        bound.clear();
        c->boundMethods(bound);
        for (size_t i = 0; i < bound.size(); ++i) {
            const Component::BoundMethod& b = bound[i];
            // A binding with no receiver is skipped, not reported.
            if (!b.receiver || receives(*b.receiver, b.method)) continue;
            // If bindings 0, 2 and 3 share a receiver and a missing method, only 0 is reported;
            // another component with the same binding gets its own error.
            const auto same = [&](const Component::BoundMethod& x) {
                return x.receiver == b.receiver && x.method == b.method;
            };
            if (std::any_of(bound.begin(), bound.begin() + static_cast<std::ptrdiff_t>(i), same))
                continue;  // said once per component
            errors.push_back(file + ": object '" + o.path() + "': component '" +
                             c->classInfo().name() + "': field '" + std::string(b.field) +
                             "': no component of '" + b.receiver->path() + "' has the method '" +
                             std::string(b.method) + "' (it has " + componentNames(*b.receiver) +
                             ")");
        }
    }
    // The recursion clears and refills bound, so it must wait until the component loop is done
    // with it.
    for (size_t i = 0; i < o.childCount(); ++i)
        checkObject(*o.child(i), file, errors, bound);
}

}  // namespace

void checkBoundMethods(const std::vector<std::shared_ptr<SceneObject>>& roots,
                       const std::string& file, std::vector<std::string>& errors) {
    std::vector<Component::BoundMethod> bound;
    for (const auto& root : roots)
        checkObject(*root, file, errors, bound);
}

}  // namespace tn
