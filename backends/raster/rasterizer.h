#pragma once
// Draws render lists into images with cairo, by the rules in engine/render/render_list.h: what
// screenshots and golden images are made of. Pictures and texts come from a RasterCache, so a
// rasteriser kept across frames rasterises each of them once per size.

#include <memory>
#include <string>
#include <vector>

#include "backends/raster/raster_cache.h"
#include "backends/raster/raster_image.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/render_list.h"

typedef struct _cairo cairo_t;

namespace tn {

class Rasterizer {
public:
    // Null with a message naming the Debian package to install when a font is missing.
    static std::unique_ptr<Rasterizer> create(std::string& error);

    // The frame at `scale` device pixels per screen pixel: an image of the list's width and
    // height times the scale.
    RasterImage draw(const RenderList& list, float scale = 1.f);
    // Draws the frame on `cr`, whose user space is the device's pixels (y down); `view` maps
    // the list's screen pixels (y up) to them.
    void paint(cairo_t* cr, const RenderList& list, const Affine& view);
    // Draws the frame at `scale` into `frame`, which the caller keeps from frame to frame, as a
    // window keeps its surface: only the regions whose items changed since the last call are
    // drawn again (engine/render/damage_tracker.h), nothing when nothing changed,
    // all of it the first time and when the frame's size changed. The pixels are those draw()
    // makes. Says what was drawn.
    const Damage& redraw(RasterImage& frame, const RenderList& list, float scale = 1.f);

    RasterCache& cache() { return cache_; }

private:
    // An item that draws, with what drawing it needs.
    struct Placed {
        const DrawItem* item = nullptr;
        Affine toDevice;
        const CachedImage* cached = nullptr;  // null for rects
        PixelRect bounds;                     // the device pixels it may touch
    };

    Rasterizer() = default;
    // False when the item draws nothing (transparent, collapsed, too small to see).
    bool place(const DrawItem& item, const Affine& view, Placed& out);
    void paintItem(cairo_t* cr, const Placed& placed, const Affine& view);

    RasterCache cache_;
    DamageTracker damage_;
    RasterImage scratch_;  // where the changed items of a region redraw are drawn
    uint64_t droppedSeen_ = 0;
    std::vector<Placed> placed_;
};

// The view of a frame drawn at `scale` into an image: y flipped, origin at the top-left.
Affine screenToImage(const RenderList& list, float scale);

// Draws the list and writes it as a PNG; false with a message on a missing font or file error.
bool writeScreenshot(const RenderList& list, const std::string& path, std::string& error);
// The same at `scale` device pixels per screen pixel (0.5: a half-size picture, as small as a
// phone shows the room).
bool writeScaledScreenshot(const RenderList& list, const std::string& path, float scale,
                           std::string& error);

}  // namespace tn
