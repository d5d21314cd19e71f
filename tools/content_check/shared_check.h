#pragma once
// The content every room shares: the scenes, what their components look up by name, the
// layers and the cleaning tools.

#include <string>
#include <vector>

#include "tools/content_check/content_checker.h"

namespace tn::content {

void checkSharedContent(const CheckOptions& options, std::vector<Problem>& problems);

// The scenes the shared check builds and runs.
std::vector<std::string> sharedSceneNames();

}  // namespace tn::content
