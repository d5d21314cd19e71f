#pragma once
// The asset folder's data files packed at build time (tools/pack_content): a few pack files
// instead of hundreds of small ones, each read whole at its first use and then kept, its files
// handed out as their own texts, byte for byte, to be parsed one by one as they are asked for
// (a mistake in one still names that file, line and column).
//
// The folder holds "index.txt" (a line "pack<TAB>path" per packed file, sorted by path) and the
// packs it names; a pack is "tidynest pack 1", a line "path<TAB>size" per file, an empty line,
// then the files' bytes one after another. A folder without a readable index, or a pack that
// cannot be read or does not hold what the index says, packs nothing: the loose files are read.
//
// A file may be packed read ahead in a form of one kind ("picture") instead of its text, under
// the file's path followed by "#" and the kind (no file's path holds a '#'); the index names its
// pack under the file's own path. Its text is then read loose.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

class ContentPacks {
public:
    ContentPacks() = default;  // no packs
    explicit ContentPacks(std::string folder) : folder_(std::move(folder)) {}

    bool empty() const { return folder_.empty(); }
    // Whether the index names the file (the pack is not read for that).
    bool has(std::string_view relativePath);
    // The file's text as packed, read with its pack the first time; false when no pack holds it.
    bool text(std::string_view relativePath, std::string_view& out);
    // The file read ahead in the form of `kind`, from the pack the index names for it; false when
    // the packer made none (it makes one only where it could).
    bool form(std::string_view relativePath, std::string_view kind, std::string_view& out);

private:
    struct Pack {
        bool read = false;  // tried
        std::string bytes;
        // path, bytes; by path (the first of a path listed twice first)
        std::vector<std::pair<std::string_view, std::string_view>> files;
        // The bytes of the file, or false when the pack does not hold it.
        bool find(std::string_view path, std::string_view& out) const;
    };
    void readIndex();
    // The name of the pack holding the file (a view into the index), empty when none does.
    std::string_view packOf(std::string_view relativePath);
    bool readPack(std::string_view name, Pack& pack) const;
    // The pack the index names for the file, read the first time; null when none holds it.
    const Pack* packHolding(std::string_view relativePath);

    std::string folder_;
    bool indexRead_ = false;
    std::string index_;
    std::vector<std::pair<std::string_view, std::string_view>> entries_;  // path, pack; by path
    std::map<std::string, Pack, std::less<>> packs_;
};

// The whole file, or false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

}  // namespace tn
