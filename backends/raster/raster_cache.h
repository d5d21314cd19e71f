#pragma once
// The rasterised pictures and texts of the frames drawn so far, so that each is rasterised once
// per size and not every frame. An item is looked up with the transform from its box to the
// device's pixels, at the sizes and under the keys of engine/render/raster_sizes.h. Images unused
// for the longest time are dropped once the cache holds more than its budget of bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "backends/raster/raster_image.h"
#include "engine/render/render_list.h"

namespace tn {

struct CachedImage {
    uint64_t id = 0;  // unique for the cache's life, for backends that keep textures of it
    RasterImage image;
    // The rectangle the image covers in the item's units (centred box, y up).
    Vec2 min, max;
    uint64_t lastFrame = 0;
    PictureRef picture;  // keeps the picture the key points at alive
};

class RasterCache {
public:
    explicit RasterCache(size_t budgetBytes = size_t{256} << 20) : budget_(budgetBytes) {}

    // The image of a picture or text item drawn through `toDevice` (the item's transform
    // followed by the device's view); null for rects and for items too small to see.
    const CachedImage* imageFor(const DrawItem& item, const Affine& toDevice);

    // Ends a frame: drops the least recently used images while over budget, never one used in
    // this frame.
    void endFrame();
    // Called with an image's id as it is dropped.
    void setOnDrop(std::function<void(uint64_t id)> onDrop) { onDrop_ = std::move(onDrop); }

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }
    // Images rasterised since the cache was made (a measure of how well it works).
    uint64_t rasterised() const { return rasterised_; }
    // Images dropped since the cache was made: a drawer that keeps its last frame draws the
    // next one whole after a drop.
    uint64_t dropped() const { return dropped_; }
    // Items that asked for more than a backend rasterises (raster_sizes.h: a size, a scale, a
    // text too large) and were drawn at the limits; the first is said to `onClamp`, once.
    uint64_t clamped() const { return clamped_; }
    void setOnClamp(std::function<void(const std::string& what)> onClamp) {
        onClamp_ = std::move(onClamp);
    }

private:
    // Stores the entry under the key last written into key_ (the only copy of a key made).
    const CachedImage* store(CachedImage entry);
    // Counts an item beyond the raster limits, as it is rasterised.
    void noteLimits(const DrawItem& item, const Affine& toDevice);

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    uint64_t nextId_ = 1;
    uint64_t rasterised_ = 0;
    uint64_t dropped_ = 0;
    uint64_t clamped_ = 0;
    std::unordered_map<std::string, CachedImage> entries_;
    std::string key_;  // the key of the item being looked up, kept so a lookup allocates nothing
    std::function<void(uint64_t)> onDrop_;
    std::function<void(const std::string&)> onClamp_;
};

}  // namespace tn
