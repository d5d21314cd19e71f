/*
 * Gathers the scene and template names from the asset folder and its overlays, then builds each
 * one that no other check covers and turns the logged errors into problems. Each scene gets a
 * world of its own, while the templates share one and are destroyed in turn. In both loops the log
 * position is noted before the build, so an error is put down to the file that caused it.
 */
#include "tools/content_check/file_sweep.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "backends/desktop/file_list.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "tools/content_check/check_world.h"

namespace tn::content {

namespace {

constexpr const char* kJson = ".json";

// Expects a path that ends in ".json", as listFiles is asked for: "Items/Cup.json" becomes
// "Items/Cup".
std::string withoutSuffix(const std::string& path) {
    return path.substr(0, path.size() - std::string(kJson).size());
}

// A match counts only at the very start of the path, so a folder name further inside it does not
// skip the file.
bool startsWithAny(const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& f) { return path.rfind(f, 0) == 0; });
}

void add(std::vector<Problem>& problems, const std::string& key, const std::string& text) {
    problems.push_back({0, key, text});
}

}  // namespace

ContentFiles findContentFiles(const CheckOptions& options) {
    std::vector<std::string> folders = options.assetOverlays;
    folders.push_back(options.assetDir);
    // Sets, because an overlay may hold a file of the same name as the asset folder: the name is
    // then built once. They also keep the names sorted, whatever order the folders are read in.
    std::set<std::string> scenes, resources;
    for (const std::string& folder : folders) {
        // Scenes are taken from the top folder only, while resources keep their subfolders as part
        // of the name.
        for (const std::string& f : listFiles(folder + "/scenes", kJson))
            if (f.find('/') == std::string::npos) scenes.insert(withoutSuffix(f));
        for (const std::string& f : listFiles(folder + "/resources", kJson))
            resources.insert(withoutSuffix(f));
    }
    ContentFiles files;
    files.scenes.assign(scenes.begin(), scenes.end());
    // A template is a resource file holding one object; pictures, sounds and animations are
    // read by what names them.
    const std::unique_ptr<HeadlessBackend> scratch = makeCheckWorld(options);
    Resources& read = scratch->world().resources();
    for (const std::string& path : resources) {
        std::string error;
        const nlohmann::json* doc = read.load(Resources::resourceFile(path), error);
        if (doc && doc->is_object() && doc->contains("object")) files.templates.push_back(path);
    }
    return files;
}

void checkEveryFile(const CheckOptions& options, const std::vector<std::string>& alreadyBuilt,
                    const std::vector<std::string>& skippedFolders,
                    std::vector<Problem>& problems) {
    const ContentFiles files = findContentFiles(options);
    for (const std::string& scene : files.scenes) {
        if (std::find(alreadyBuilt.begin(), alreadyBuilt.end(), scene) != alreadyBuilt.end())
            continue;
        const std::unique_ptr<HeadlessBackend> backend = makeCheckWorld(options);
        World& world = backend->world();
        const size_t from = world.log().total();
        if (world.loadSceneNow(scene)) continue;
        std::vector<std::string> errors = errorsSince(world.log(), from);
        // The last line goes only when another one explains the failure. With a single error it
        // stays, or the failed scene would leave no problem at all.
        if (errors.size() > 1) errors.pop_back();  // "Scene ... was not loaded", said by each
        for (const std::string& e : errors)
            add(problems, "scene " + scene, e);
    }
    // The templates one after the other in one world, each gone again before the next.
    const std::unique_ptr<HeadlessBackend> backend = makeCheckWorld(options);
    World& world = backend->world();
    for (const std::string& path : files.templates) {
        if (startsWithAny(path, skippedFolders)) continue;
        const size_t from = world.log().total();
        if (SceneObject* made = world.instantiate(path)) {
            made->destroy();
            backend->stepFrames(1);
        } else {
            for (const std::string& e : errorsSince(world.log(), from))
                add(problems, "template " + path, e);
        }
    }
}

}  // namespace tn::content
