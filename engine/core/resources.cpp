/*
 * Finds asset files by relative path and hands out parsed JSON documents, keeping each one in a
 * cache. load looks in the overlay folders in list order, then in the packs, then in the asset
 * folder, and the first source that has the file decides the outcome. exists and packedForm
 * respect the same precedence, and like load they open nothing for a path that isSafePath rejects.
 */
#include "engine/core/resources.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/json_text.h"
#include "engine/core/object_path.h"

namespace tn {

namespace {

// An open file that closes itself.
class FileHandle {
public:
    explicit FileHandle(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // The whole file; false when reading fails. A regular file is read in its size (one read,
    // usually); anything else until its end.
    bool readAll(std::string& out) const {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) return false;
        const bool sized = S_ISREG(info.st_mode);
        // A regular file's buffer has its full size, so the loop ends once it is filled, without
        // another read to find the end. Other files start at 4096 bytes and double: 10,000 bytes
        // from a pipe grow the buffer to 8192, then 16384, and the last resize cuts it to 10,000.
        out.resize(sized ? static_cast<size_t>(info.st_size) : 4096);
        size_t used = 0;
        while (!sized || used < out.size()) {
            if (used == out.size()) out.resize(out.size() * 2);
            const ssize_t n = ::read(fd_, out.data() + used, out.size() - used);
            if (n < 0) return false;
            // Also reached when a regular file has become shorter since fstat; the text is then
            // what was read.
            if (n == 0) break;
            used += static_cast<size_t>(n);
        }
        out.resize(used);
        return true;
    }

private:
    int fd_;
};

}  // namespace

Resources::Resources(std::string assetDir, std::vector<std::string> overlays, std::string packDir)
    : assetDir_(std::move(assetDir)), overlays_(std::move(overlays)), packs_(std::move(packDir)) {}

std::string Resources::locate(std::string_view relativePath) const {
    for (const std::string& dir : overlays_) {
        const std::string full = dir + "/" + std::string(relativePath);
        if (FileHandle(full).isOpen()) return full;
    }
    // The fallback is returned without being opened, so a result does not prove that the file
    // exists.
    return assetDir_ + "/" + std::string(relativePath);
}

bool Resources::isSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    // Refusing ".." keeps a path from climbing out of its folder, and refusing empty segments
    // rules out "a//b" and "a/". Characters outside the list, such as a backslash or a colon, fail
    // too.
    return forEachPathSegment(p, [](std::string_view seg) {
        if (seg.empty() || seg == "." || seg == "..") return false;
        return std::all_of(seg.begin(), seg.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.' || c == ' ' || c == '*';
        });
    });
}

std::string Resources::resourceFile(std::string_view resourcePath) {
    return "resources/" + std::string(resourcePath) + ".json";
}

std::string Resources::sceneFile(std::string_view sceneName) {
    return "scenes/" + std::string(sceneName) + ".json";
}

bool Resources::exists(std::string_view relativePath) const {
    if (!isSafePath(relativePath)) return false;
    // A document already loaded counts as existing without another look at the disk.
    if (cache_.find(relativePath) != cache_.end()) return true;
    for (const std::string& dir : overlays_)
        if (FileHandle(dir + "/" + std::string(relativePath)).isOpen()) return true;
    if (packs_.has(relativePath)) return true;
    return FileHandle(assetDir_ + "/" + std::string(relativePath)).isOpen();
}

bool Resources::packedForm(std::string_view relativePath, std::string_view kind,
                           std::string_view& out) {
    if (packs_.empty() || !isSafePath(relativePath)) return false;
    // An overlay's file takes the place of the packed one, so a form made from the packed copy
    // would not match what load returns.
    for (const std::string& dir : overlays_)
        if (FileHandle(dir + "/" + std::string(relativePath)).isOpen()) return false;
    return packs_.form(relativePath, kind, out);
}

const nlohmann::json* Resources::load(std::string_view relativePath, std::string& error) {
    const auto it = cache_.find(relativePath);
    if (it != cache_.end()) return it->second.get();
    if (!isSafePath(relativePath)) {
        error = "'" + std::string(relativePath) + "' is not a valid asset path";
        return nullptr;
    }
    // The first overlay folder that has the file, opened once; else its packed copy; else the
    // main folder's.
    std::string text;
    std::string_view packed;
    const std::string* from = nullptr;
    bool read = false;
    // Answers whether the file opened, not whether it was read. A file that opens but fails to
    // read therefore ends the search with an error instead of letting a lower source stand in for
    // it.
    const auto readFrom = [&](const std::string& dir) {
        const FileHandle file(dir + "/" + std::string(relativePath));
        if (!file.isOpen()) return false;
        from = &dir;
        read = file.readAll(text);
        return true;
    };
    if (std::none_of(overlays_.begin(), overlays_.end(), readFrom)) {
        if (packs_.text(relativePath, packed)) {
            from = &assetDir_;
            read = true;
        } else {
            readFrom(assetDir_);
        }
    }
    if (!from) {
        error = std::string(relativePath) + ": file not found under " + assetDir_;
        return nullptr;
    }
    if (!read) {
        error = std::string(relativePath) + ": cannot be read from " + *from;
        return nullptr;
    }
    std::string where;
    // `packed` starts with a null data pointer, which is how text from a pack is told from text
    // read into the buffer.
    auto doc = std::make_unique<nlohmann::json>(
        parseJsonText(packed.data() ? packed : std::string_view(text), where));
    // A failed load stores nothing, so the next call for the same path reads the file again.
    if (doc->is_discarded()) {
        error = std::string(relativePath) + ": not valid JSON, " + where;
        return nullptr;
    }
    // Taken before the move empties `doc`. The cache owns the document through a unique_ptr, so
    // its address holds while other entries are added.
    const nlohmann::json* ptr = doc.get();
    cache_.emplace(std::string(relativePath), std::move(doc));
    return ptr;
}

}  // namespace tn
