#pragma once
// Object paths as data, game code and scripts write them: names separated by '/', so
// "Canvas/Menus/Settings" is an object Settings whose parent is Menus whose parent is Canvas.

#include <algorithm>
#include <string_view>
#include <vector>

namespace tn {

// Calls `visit(segment)` for each segment in order while it returns true; false when a visit
// stopped the walk. An empty path has one empty segment, "a/" two segments ("a" and "").
template <class Visit>
bool forEachPathSegment(std::string_view path, Visit&& visit) {
    for (size_t start = 0;;) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (!visit(path.substr(start, end - start))) return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

inline std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> segments;
    forEachPathSegment(path, [&](std::string_view s) { return segments.push_back(s), true; });
    return segments;
}

}  // namespace tn
