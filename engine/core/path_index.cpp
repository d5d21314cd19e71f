/*
 * Resolves a written path to a scene object by stepping from name to name. resolve first calls
 * refresh, which empties both name maps when the world's structure version or the number of file
 * roots has changed. It then starts from the holder for a dotted path, or from each root bearing
 * the first name, and child takes every step down, filling its map for a large parent on first
 * use.
 */
#include "engine/core/path_index.h"

#include "engine/core/object_path.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace tn {

namespace {

// Fewer children than this are searched one by one: an index would cost more than it saves.
constexpr size_t kIndexFrom = 16;

}  // namespace

PathIndex::PathIndex(const World& world, const std::vector<SceneObject*>& fileRoots,
                     bool onlySurvivors)
    : world_(world), fileRoots_(fileRoots), onlySurvivors_(onlySurvivors) {}

void PathIndex::refresh() {
    if (built_ && version_ == world_.structureVersion() && fileRootCount_ == fileRoots_.size())
        return;
    built_ = true;
    version_ = world_.structureVersion();
    fileRootCount_ = fileRoots_.size();
    children_.clear();
    roots_.clear();
    // File roots go in before the world's, so resolve tries them first among roots of one name. A
    // root in both lists is merely tried twice.
    for (SceneObject* r : fileRoots_)
        roots_[r->name()].push_back(r);
    for (const auto& r : world_.roots())
        if (!onlySurvivors_ || r->keptAcrossScenes()) roots_[r->name()].push_back(r.get());
}

SceneObject* PathIndex::child(const SceneObject& parent, std::string_view name) {
    const size_t count = parent.childCount();
    if (count < kIndexFrom) {
        for (size_t i = 0; i < count; ++i)
            if (parent.child(i)->name() == name) return parent.child(i);
        return nullptr;
    }
    auto [it, made] = children_.try_emplace(&parent);
    if (made) {
        it->second.reserve(count);
        for (size_t i = 0; i < count; ++i)
            it->second.try_emplace(parent.child(i)->name(), parent.child(i));  // the first wins
    }
    const auto hit = it->second.find(name);
    return hit == it->second.end() ? nullptr : hit->second;
}

SceneObject* PathIndex::below(SceneObject& from, std::string_view path) {
    SceneObject* at = &from;
    // A missing child leaves `at` null and stops the walk, so null is the result. An empty segment
    // is looked up as a name here, whereas the dotted branch of resolve skips it.
    forEachPathSegment(path, [&](std::string_view seg) {
        at = child(*at, seg);
        return at != nullptr;
    });
    return at;
}

SceneObject* PathIndex::resolve(std::string_view path, SceneObject& holder) {
    refresh();
    if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")) {
        SceneObject* at = &holder;
        // From a holder Canvas/Menu/Item, "../B" moves to Menu and then to Menu's child B.
        forEachPathSegment(path, [&](std::string_view seg) {
            if (seg == "..")
                at = at->parent();
            else if (!seg.empty() && seg != ".")
                at = child(*at, seg);
            return at != nullptr;
        });
        return at;
    }
    if (path.starts_with("/")) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "A/B/C" splits into "A" and "B/C"; "A" and "A/" both leave nothing, and the root itself is
    // the answer.
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    const auto named = roots_.find(first);
    if (named == roots_.end()) return nullptr;
    // Roots may share a name, so one that lacks the rest of the path does not end the search.
    for (SceneObject* r : named->second)
        if (SceneObject* hit = rest.empty() ? r : below(*r, rest)) return hit;
    return nullptr;
}

}  // namespace tn
