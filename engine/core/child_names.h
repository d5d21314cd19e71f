#pragma once
// Children found by path while a file is still being built, as SceneObject::findChild finds
// them (the first child of a name wins), but through a name index per parent once it has many
// children: the edits of a file that changes 40,000 children of one object cost as much as the
// edits, not their square. Children may be added (at the end, as the builder adds them) and
// renamed through `renamed`; the index must be cleared when objects it saw are destroyed.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tn {

class SceneObject;

class ChildNames {
public:
    SceneObject* find(const SceneObject& from, std::string_view path);
    // After `o` was renamed from `oldName`.
    void renamed(const SceneObject& o, const std::string& oldName);
    void clear() { parents_.clear(); }

private:
    // Same-named siblings in the order of the parent's children (their positions).
    using Siblings = std::vector<std::pair<size_t, SceneObject*>>;
    struct Indexed {
        size_t count = 0;  // children indexed so far
        std::unordered_map<std::string, Siblings> byName;
    };
    SceneObject* child(const SceneObject& parent, std::string_view name);
    std::unordered_map<const SceneObject*, Indexed> parents_;
};

}  // namespace tn
