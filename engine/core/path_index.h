#pragma once
// Object paths as data writes them, resolved at the end of a build: "A/B" from the file's own
// roots (then the scene's), "./B" from the holder, "." the holder itself, "../B" from the
// holder's parent. A parent's children are indexed by name the first time a path passes
// through it, so that resolving the references of a file of 40,000 objects costs as much as the
// objects, not their square. The index follows the scene's shape: it is made again when an
// object or a component was added or removed since; names must not change while it lives.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tn {

class SceneObject;
class World;

class PathIndex {
public:
    // `fileRoots` are the roots of the file being built, searched first; then the world's roots
    // (only those kept across scene loads when `onlySurvivors`). Both must outlive the index.
    PathIndex(const World& world, const std::vector<SceneObject*>& fileRoots, bool onlySurvivors);

    SceneObject* resolve(std::string_view path, SceneObject& holder);

private:
    // The first child named `name`, as SceneObject::findChild finds it.
    SceneObject* child(const SceneObject& parent, std::string_view name);
    SceneObject* below(SceneObject& from, std::string_view path);
    void refresh();

    using ByName = std::unordered_map<std::string_view, SceneObject*>;
    const World& world_;
    const std::vector<SceneObject*>& fileRoots_;
    const bool onlySurvivors_;
    uint64_t version_ = 0;
    size_t fileRootCount_ = 0;
    bool built_ = false;
    std::unordered_map<std::string_view, std::vector<SceneObject*>> roots_;
    std::unordered_map<const SceneObject*, ByName> children_;
};

}  // namespace tn
