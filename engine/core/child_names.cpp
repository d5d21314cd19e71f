/*
 * Finds children by name along a path, scanning small parents directly and using a name index for
 * larger ones. The index fills lazily: a lookup first adds the children appended since the last
 * one, and renamed() moves entries already there. It holds raw pointers and positions, so removing
 * or reordering children makes it stale until clear().
 */
#include "engine/core/child_names.h"

#include <algorithm>

#include "engine/core/object_path.h"
#include "engine/core/scene_object.h"

namespace tn {

namespace {

// Fewer children than this are searched one by one: an index would cost more than it saves.
constexpr size_t kIndexFrom = 16;

}  // namespace

SceneObject* ChildNames::child(const SceneObject& parent, std::string_view name) {
    const size_t count = parent.childCount();
    if (count < kIndexFrom && !parents_.contains(&parent)) {
        for (size_t i = 0; i < count; ++i)
            if (parent.child(i)->name() == name) return parent.child(i);
        return nullptr;
    }
    Indexed& at = parents_[&parent];
    // With 20 children indexed and 3 appended since, only positions 20 to 22 are read.
    for (; at.count < count; ++at.count)
        at.byName[parent.child(at.count)->name()].emplace_back(at.count, parent.child(at.count));
    const auto hit = at.byName.find(std::string(name));
    // A rename can leave an empty list under the old name.
    return hit == at.byName.end() || hit->second.empty() ? nullptr : hit->second.front().second;
}

SceneObject* ChildNames::find(const SceneObject& from, std::string_view path) {
    const SceneObject* at = &from;
    forEachPathSegment(path, [&](std::string_view seg) {
        at = child(*at, seg);
        return at != nullptr;
    });
    return const_cast<SceneObject*>(at);
}

void ChildNames::renamed(const SceneObject& o, const std::string& oldName) {
    const auto parent = o.parent() ? parents_.find(o.parent()) : parents_.end();
    if (parent == parents_.end() || oldName == o.name()) return;
    auto& byName = parent->second.byName;
    const auto old = byName.find(oldName);
    if (old == byName.end()) return;  // not indexed yet: it is read with its new name
    const auto was = std::find_if(old->second.begin(), old->second.end(),
                                  [&](const auto& s) { return s.second == &o; });
    if (was == old->second.end()) return;
    // Copied out because the erase invalidates was.
    const auto entry = *was;
    old->second.erase(was);
    Siblings& now = byName[o.name()];
    // Ordering by position keeps the first child in front: an entry at position 5 goes between 2
    // and 7.
    now.insert(std::lower_bound(now.begin(), now.end(), entry), entry);
}

}  // namespace tn
