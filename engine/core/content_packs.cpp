/*
 * Serves a file's bytes out of larger pack files, as views into memory rather than copies. A
 * lookup goes from the path to a pack name through the index, then to the pack, then by binary
 * search to the bytes. The index and each pack are read on first need and tried just once, so a
 * failed read stays a miss. The views point into the index text and the packs' bytes, so neither
 * may change once views into it exist.
 */
#include "engine/core/content_packs.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tn {

namespace {

constexpr std::string_view kPackHeader = "tidynest pack 1\n";

// Splits off the text up to the next '\n' (dropped); false at the end.
bool nextLine(std::string_view& rest, std::string_view& line) {
    // On false, `line` keeps its old value, which readPack relies on.
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;  // every line ends
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

// Splits at the first tab, so a later one stays in `right`. Both sides must be non-empty, which
// lets packOf use an empty name to mean "no pack".
bool splitTab(std::string_view line, std::string_view& left, std::string_view& right) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) return false;
    left = line.substr(0, tab);
    right = line.substr(tab + 1);
    return true;
}

// Plain decimal digits only, twelve at most: "042" gives 42, while "+4" and "4 " are refused.
bool readSize(std::string_view text, size_t& out) {
    if (text.empty() || text.size() > 12) return false;
    out = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Opening a directory for reading can succeed, so the type is checked too.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        out.resize(static_cast<size_t>(info.st_size));
        size_t used = 0;
        while (used < out.size()) {
            // One read may return fewer bytes than asked for, hence the loop. A file that shrank
            // after fstat ends it early and counts as a failure.
            const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
            if (n <= 0) break;
            used += static_cast<size_t>(n);
        }
        ok = used == out.size();
    }
    ::close(fd);
    return ok;
}

void ContentPacks::readIndex() {
    // Set before the read, so a missing index is not looked for again on every lookup.
    indexRead_ = true;
    if (folder_.empty() || !readWholeFile(folder_ + "/index.txt", index_)) return;
    std::string_view rest = index_, line, pack, path;
    while (nextLine(rest, line)) {
        if (!splitTab(line, pack, path)) {
            entries_.clear();  // not an index we wrote: no packs
            return;
        }
        entries_.emplace_back(path, pack);
    }
    // The packer writes the index sorted; any other is sorted here.
    if (!std::is_sorted(entries_.begin(), entries_.end()))
        std::sort(entries_.begin(), entries_.end());
}

std::string_view ContentPacks::packOf(std::string_view relativePath) {
    if (!indexRead_) readIndex();
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), relativePath,
        [](const auto& entry, std::string_view path) { return entry.first < path; });
    // lower_bound gives the first entry not below the path, which may be another file's. For a
    // path listed under two packs, the pack name that sorts first wins.
    return it != entries_.end() && it->first == relativePath ? it->second : std::string_view();
}

bool ContentPacks::has(std::string_view relativePath) {
    return !folder_.empty() && !packOf(relativePath).empty();
}

bool ContentPacks::readPack(std::string_view name, Pack& pack) const {
    // The name comes from the index text; this keeps the read inside the folder.
    if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    if (!readWholeFile(folder_ + "/" + std::string(name), pack.bytes)) return false;
    std::string_view rest = pack.bytes;
    if (rest.substr(0, kPackHeader.size()) != kPackHeader) return false;
    rest.remove_prefix(kPackHeader.size());
    std::vector<std::pair<std::string_view, size_t>> listed;
    std::string_view line, path, size;
    size_t total = 0;
    while (nextLine(rest, line) && !line.empty()) {
        size_t bytes = 0;
        if (!splitTab(line, path, size) || !readSize(size, bytes)) return false;
        listed.emplace_back(path, bytes);
        total += bytes;
    }
    // A line still non-empty here means the blank separator was never reached. With "a" of 3 and
    // "b" of 2, exactly 5 bytes must follow; from "xyzuv", a gets "xyz" and b "uv".
    if (!line.empty() || total != rest.size()) return false;  // cut short, or more than said
    pack.files.reserve(listed.size());
    for (const auto& [file, bytes] : listed) {
        // Cut in listed order, so this must come before the sort.
        pack.files.emplace_back(file, rest.substr(0, bytes));
        rest.remove_prefix(bytes);
    }
    // The packer lists them sorted; any other listing is sorted here.
    const auto byPath = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(pack.files.begin(), pack.files.end(), byPath))
        std::stable_sort(pack.files.begin(), pack.files.end(), byPath);
    return true;
}

bool ContentPacks::Pack::find(std::string_view path, std::string_view& out) const {
    const auto it =
        std::lower_bound(files.begin(), files.end(), path,
                         [](const auto& entry, std::string_view p) { return entry.first < p; });
    if (it == files.end() || it->first != path) return false;
    out = it->second;
    return true;
}

const ContentPacks::Pack* ContentPacks::packHolding(std::string_view relativePath) {
    if (folder_.empty()) return nullptr;
    const std::string_view name = packOf(relativePath);
    if (name.empty()) return nullptr;
    auto it = packs_.find(name);
    // The pack is filled inside its map node, which never moves, so views into its bytes survive
    // later insertions.
    if (it == packs_.end()) it = packs_.emplace(std::string(name), Pack{}).first;
    Pack& pack = it->second;
    if (!pack.read) {
        pack.read = true;
        if (!readPack(name, pack)) {
            // A half-read pack is emptied but kept, so later finds in it simply miss.
            pack.files.clear();
            pack.bytes.clear();
        }
    }
    return &pack;
}

bool ContentPacks::text(std::string_view relativePath, std::string_view& out) {
    const Pack* pack = packHolding(relativePath);
    if (!pack) return false;
    return pack->find(relativePath, out);
}

bool ContentPacks::form(std::string_view relativePath, std::string_view kind,
                        std::string_view& out) {
    // Looked up by the plain path, as the index knows no kinds; only the search inside the pack
    // uses a key like "Pictures/Star#picture".
    const Pack* pack = packHolding(relativePath);
    if (!pack) return false;
    std::string key;
    key.reserve(relativePath.size() + 1 + kind.size());
    key.append(relativePath).append("#").append(kind);
    return pack->find(key, out);
}

}  // namespace tn
