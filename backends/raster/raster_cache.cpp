#include "backends/raster/raster_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "backends/raster/picture_raster.h"
#include "backends/raster/text_raster.h"

namespace tn {
namespace {

constexpr int kMaxSide = 4096;

float columnLength(float a, float b) {
    return std::sqrt(a * a + b * b);
}

void appendFloat(std::string& key, float v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%.6g,", static_cast<double>(v));
    key += buf;
}

std::string textKey(const DrawItem& item, float pixelsPerUnit) {
    std::string key = "t";
    appendFloat(key, pixelsPerUnit);
    appendFloat(key, item.size.x);
    appendFloat(key, item.size.y);
    key += static_cast<char>('0' + static_cast<int>(item.align));
    key += static_cast<char>('0' + static_cast<int>(item.valign));
    for (const TextRun& r : item.runs) {
        key += '|';
        appendFloat(key, r.size);
        for (const float c : {r.color.r, r.color.g, r.color.b, r.color.a})
            key += std::to_string(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)) + ',';
        key += r.bold ? 'B' : '-';
        key += r.italic ? 'I' : '-';
        key += std::to_string(r.text.size()) + ':' + r.text;
    }
    return key;
}

}  // namespace

int roundUpPixels(float pixels) {
    if (!(pixels > 0.f)) return 0;
    if (pixels <= 32.f) return static_cast<int>(std::ceil(pixels));
    const float step = std::exp2(std::floor(std::log2(pixels)) - 4.f);
    return std::min(kMaxSide, static_cast<int>(std::ceil(pixels / step) * step));
}

const CachedImage* RasterCache::imageFor(const DrawItem& item, const Affine& toDevice) {
    const float scaleX = columnLength(toDevice.m00, toDevice.m10);
    const float scaleY = columnLength(toDevice.m01, toDevice.m11);
    if (item.kind == DrawItem::Kind::Picture) {
        if (!item.picture) return nullptr;
        const int w = roundUpPixels(item.size.x * scaleX);
        const int h = roundUpPixels(item.size.y * scaleY);
        if (w == 0 || h == 0) return nullptr;
        char key[64];
        std::snprintf(key, sizeof key, "p%p/%dx%d", static_cast<const void*>(item.picture.get()), w,
                      h);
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
        // Texts are drawn at the larger of the two scales, rounded up like sizes.
        const float scale = std::max(scaleX, scaleY);
        if (!(scale > 0.f) || item.runs.empty()) return nullptr;
        const float rounded = std::exp2(std::ceil(std::log2(scale) * 16.f) / 16.f);
        std::string key = textKey(item, rounded);
        if (auto it = entries_.find(key); it != entries_.end()) {
            it->second.lastFrame = frame_;
            return &it->second;
        }
        TextRaster text = rasterizeText(item.runs, item.size, item.align, item.valign, rounded);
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
