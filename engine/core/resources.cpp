#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/json_text.h"
#include "engine/core/object_path.h"

namespace tn {

Resources::Resources(std::string assetDir, std::vector<std::string> overlays)
    : assetDir_(std::move(assetDir)), overlays_(std::move(overlays)) {}

std::string Resources::locate(std::string_view relativePath) const {
    for (const std::string& dir : overlays_) {
        const std::string full = dir + "/" + std::string(relativePath);
        if (std::ifstream(full).good()) return full;
    }
    return assetDir_ + "/" + std::string(relativePath);
}

bool Resources::isSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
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
    return std::ifstream(locate(relativePath)).good();
}

const nlohmann::json* Resources::load(std::string_view relativePath, std::string& error) {
    const auto it = cache_.find(relativePath);
    if (it != cache_.end()) return it->second.get();
    if (!isSafePath(relativePath)) {
        error = "'" + std::string(relativePath) + "' is not a valid asset path";
        return nullptr;
    }
    const std::string full = locate(relativePath);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = std::string(relativePath) + ": file not found under " + assetDir_;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string where;
    auto doc = std::make_unique<nlohmann::json>(parseJsonText(ss.str(), where));
    if (doc->is_discarded()) {
        error = std::string(relativePath) + ": not valid JSON, " + where;
        return nullptr;
    }
    const nlohmann::json* ptr = doc.get();
    cache_.emplace(std::string(relativePath), std::move(doc));
    return ptr;
}

}  // namespace tn
