/*
 * Walks a folder tree depth first and gathers the matching files, then sorts once at the end,
 * because readdir promises no order.
 */
#include "backends/desktop/file_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace tn {

namespace {

// Root and relative part travel separately: with below "a", the entry "b.json" is looked up under
// the root but stored as "a/b.json".
void collect(const std::string& root, const std::string& below, const std::string& suffix,
             std::vector<std::string>& out) {
    const std::string folder = below.empty() ? root : root + "/" + below;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string relative = below.empty() ? name : below + "/" + name;
        struct stat st {};
        if (lstat((root + "/" + relative).c_str(), &st) != 0) continue;
        // The size test must come before compare: for a name shorter than the suffix the
        // subtraction would wrap around and compare would throw.
        if (S_ISDIR(st.st_mode))
            collect(root, relative, suffix, out);
        else if (S_ISREG(st.st_mode) && name.size() >= suffix.size() &&
                 name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(relative);
    }
}

}  // namespace

std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> out;
    collect(folder, "", suffix, out);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tn
