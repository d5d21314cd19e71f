/*
 * Finds an item's image by a key built from it and its scale on the device, or rasterises and
 * stores it. imageFor() leaves the key in key_, and store() files the entry under it, so nothing
 * may rewrite key_ between the two. Each hit or store stamps the entry with the current frame, and
 * endFrame() evicts by those stamps. A returned pointer stays good until its entry is dropped.
 */
#include "backends/raster/raster_cache.h"

#include "backends/raster/picture_raster.h"
#include "backends/raster/text_raster.h"
#include "engine/render/image_cache_eviction.h"
#include "engine/render/raster_sizes.h"

namespace tn {

const CachedImage* RasterCache::imageFor(const DrawItem& item, const Affine& toDevice) {
    if (item.kind == DrawItem::Kind::Picture) {
        if (!item.picture) return nullptr;
        int w = 0, h = 0;
        pictureDevicePixels(item, toDevice, w, h);
        if (w == 0) return nullptr;
        key_.clear();
        appendPictureImageKey(item, w, h, key_);
        if (auto it = entries_.find(key_); it != entries_.end()) {
            it->second.lastFrame = frame_;
            return &it->second;
        }
        // Only a miss gets here, so an item at the limits is counted when rasterised, not on each
        // frame.
        noteLimits(item, toDevice);
        CachedImage entry;
        entry.image = rasterizePicture(*item.picture, w, h);
        entry.min = item.size * -0.5f;
        entry.max = item.size * 0.5f;
        entry.picture = item.picture;
        return store(std::move(entry));
    }
    if (item.kind == DrawItem::Kind::Text) {
        const float rounded = textPixelsPerUnit(toDevice);
        // Written so that a NaN scale is refused too.
        if (!(rounded > 0.f) || item.runs.empty()) return nullptr;
        key_.clear();
        appendTextImageKey(item, rounded, key_);
        if (auto it = entries_.find(key_); it != entries_.end()) {
            it->second.lastFrame = frame_;
            return &it->second;
        }
        noteLimits(item, toDevice);
        TextRaster text =
            rasterizeText(item.runs.list(), item.size, item.align, item.valign, rounded);
        if (text.image.empty()) return nullptr;
        CachedImage entry;
        entry.image = std::move(text.image);
        entry.min = text.min;
        entry.max = text.max;
        return store(std::move(entry));
    }
    return nullptr;
}

void RasterCache::noteLimits(const DrawItem& item, const Affine& toDevice) {
    if (!beyondRasterLimits(item, toDevice)) return;
    if (clamped_++ == 0 && onClamp_)
        onClamp_(item.kind == DrawItem::Kind::Text
                     ? "A text too large or too long to draw is drawn at the largest size"
                     : "A picture too large to draw is drawn at the largest size");
}

const CachedImage* RasterCache::store(CachedImage entry) {
    if (entry.image.empty()) return nullptr;
    entry.id = nextId_++;
    entry.lastFrame = frame_;
    ++rasterised_;
    // Must come before the move below hands the image over.
    bytes_ += entry.image.bytes();
    // References to unordered_map values survive rehashing, so later stores leave this pointer
    // valid.
    return &entries_.insert_or_assign(key_, std::move(entry)).first->second;
}

void RasterCache::endFrame() {
    dropLeastRecentlyUsed(
        entries_, bytes_, budget_, frame_,
        [](const CachedImage& entry) { return entry.image.bytes(); },
        [this](const CachedImage& entry) {
            ++dropped_;
            if (onDrop_) onDrop_(entry.id);
        });
    // Advanced after the eviction, which must still see this frame's stamps as current.
    ++frame_;
}

}  // namespace tn
