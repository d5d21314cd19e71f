#pragma once
// The files of a folder tree, for tools that look at every file of a kind (the content checker
// reads every scene and template).

#include <string>
#include <vector>

namespace tn {

// The paths, relative to `folder` with '/' between parts, of every regular file at or below it
// whose name ends in `suffix`, sorted. Symbolic links are not followed; a folder that cannot be
// read (or does not exist) adds nothing.
std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix);

}  // namespace tn
