#pragma once
// Draws render lists into images with cairo, by the rules in engine/render/render_list.h: what
// screenshots and golden images are made of. Pictures and texts come from a RasterCache, so a
// rasteriser kept across frames rasterises each of them once per size.

#include <memory>
#include <string>

#include "backends/raster/raster_cache.h"
#include "backends/raster/raster_image.h"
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

    RasterCache& cache() { return cache_; }

private:
    Rasterizer() = default;
    void paintItem(cairo_t* cr, const DrawItem& item, const Affine& view);

    RasterCache cache_;
};

// The view of a frame drawn at `scale` into an image: y flipped, origin at the top-left.
Affine screenToImage(const RenderList& list, float scale);

// Draws the list and writes it as a PNG; false with a message on a missing font or file error.
bool writeScreenshot(const RenderList& list, const std::string& path, std::string& error);

}  // namespace tn
