#include "backends/raster/raster_cache.h"

#include <algorithm>
#include <vector>

#include "backends/raster/picture_raster.h"
#include "backends/raster/text_raster.h"
#include "engine/render/raster_sizes.h"

namespace tn {

const CachedImage* RasterCache::imageFor(const DrawItem& item, const Affine& toDevice) {
    if (item.kind == DrawItem::Kind::Picture) {
        if (!item.picture) return nullptr;
        int w = 0, h = 0;
        pictureDevicePixels(item, toDevice, w, h);
        if (w == 0) return nullptr;
        const std::string key = pictureImageKey(item, w, h);
        if (auto it = entries_.find(key); it != entries_.end()) {
            it->second.lastFrame = frame_;
            return &it->second;
        }
        CachedImage entry;
        entry.image = rasterizePicture(*item.picture, w, h);
        entry.min = item.size * -0.5f;
        entry.max = item.size * 0.5f;
        entry.picture = item.picture;
        return store(key, std::move(entry));
    }
    if (item.kind == DrawItem::Kind::Text) {
        const float rounded = textPixelsPerUnit(toDevice);
        if (!(rounded > 0.f) || item.runs.empty()) return nullptr;
        std::string key = textImageKey(item, rounded);
        if (auto it = entries_.find(key); it != entries_.end()) {
            it->second.lastFrame = frame_;
            return &it->second;
        }
        TextRaster text =
            rasterizeText(item.runs.list(), item.size, item.align, item.valign, rounded);
        if (text.image.empty()) return nullptr;
        CachedImage entry;
        entry.image = std::move(text.image);
        entry.min = text.min;
        entry.max = text.max;
        return store(std::move(key), std::move(entry));
    }
    return nullptr;
}

const CachedImage* RasterCache::store(std::string key, CachedImage entry) {
    if (entry.image.empty()) return nullptr;
    entry.id = nextId_++;
    entry.lastFrame = frame_;
    ++rasterised_;
    bytes_ += entry.image.bytes();
    return &entries_.insert_or_assign(std::move(key), std::move(entry)).first->second;
}

void RasterCache::endFrame() {
    if (bytes_ > budget_) {
        std::vector<std::pair<uint64_t, std::string>> byAge;
        for (const auto& [key, entry] : entries_)
            if (entry.lastFrame < frame_) byAge.emplace_back(entry.lastFrame, key);
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [age, key] : byAge) {
            if (bytes_ <= budget_) break;
            const auto it = entries_.find(key);
            bytes_ -= it->second.image.bytes();
            if (onDrop_) onDrop_(it->second.id);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace tn
