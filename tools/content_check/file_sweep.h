#pragma once
// Every scene and every template of the content, named by a room table or a component or by
// nothing at all: each one builds without errors. A build checks every key, component type,
// field and reference of the file, and every method that a button's click or an animation's
// event names against the components that would receive it.

#include <string>
#include <vector>

#include "tools/content_check/content_checker.h"

namespace tn::content {

// The scenes ("scenes/<name>.json") and templates ("resources/<path>.json" holding an
// {"object": ...}) of the asset folder and its overlays, by name and by resource path.
struct ContentFiles {
    std::vector<std::string> scenes;
    std::vector<std::string> templates;
};
ContentFiles findContentFiles(const CheckOptions& options);

// Builds each scene not in `alreadyBuilt` and each template that does not lie in
// `skippedFolders` ("Items/Room3/": the room check looks at those with its table at hand); one
// problem per error, keyed "scene <name>" or "template <path>".
void checkEveryFile(const CheckOptions& options, const std::vector<std::string>& alreadyBuilt,
                    const std::vector<std::string>& skippedFolders, std::vector<Problem>& problems);

}  // namespace tn::content
