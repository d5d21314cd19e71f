#pragma once
// Data files of the asset folders, read once and kept parsed. Paths are relative, made of plain
// name segments ("scenes/Garden.json", "resources/Props/Garden/Bench.json"); anything that could
// leave an asset folder is refused. Overlay folders are searched before the main one, so tests
// can add scenes and templates of their own next to the game's content.
//
// With a folder of content packs made from the main folder (content_packs.h), a file is taken
// from the first of: an overlay folder that has it loose, the packs, the main folder. So a loose
// file in an overlay overrides its packed copy, and a file the packs lack is read loose.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content_packs.h"

namespace tn {

class Resources {
public:
    explicit Resources(std::string assetDir, std::vector<std::string> overlays = {},
                       std::string packDir = {});

    const std::string& assetDir() const { return assetDir_; }
    // Where the file would be read from: the first folder that has it, else the main folder.
    std::string locate(std::string_view relativePath) const;
    // The parsed file, or null with a message naming the file.
    const nlohmann::json* load(std::string_view relativePath, std::string& error);
    bool exists(std::string_view relativePath) const;
    // The file read ahead at build time in the form of `kind` (content_packs.h), when it would be
    // taken from the packs and the packer made that form of it; false otherwise, and the file is
    // to be loaded.
    bool packedForm(std::string_view relativePath, std::string_view kind, std::string_view& out);
    // Forget cached files (content edited on disk).
    void clear() { cache_.clear(); }

    // Plain segments of letters, digits, '_', '-', '.', ' ' and '*'; no "..", no leading '/'.
    static bool isSafePath(std::string_view relativePath);
    // "Props/Garden/Bench" -> "resources/Props/Garden/Bench.json"
    static std::string resourceFile(std::string_view resourcePath);
    static std::string sceneFile(std::string_view sceneName);

private:
    std::string assetDir_;
    std::vector<std::string> overlays_;
    mutable ContentPacks packs_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache_;
};

}  // namespace tn
