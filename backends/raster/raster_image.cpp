/*
 * Owns a cairo ARGB32 surface and offers its pixels, straight colours, tinted copies and PNG
 * files. A null surface stands for an empty image: its sizes and stride are 0, its pixel pointers
 * null, and flushing it does nothing. Pixels are handled as 32-bit words with alpha in the top
 * byte and the colour channels already multiplied by it, a form that tinting has to keep and at()
 * undoes.
 */
#include "backends/raster/raster_image.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <cairo.h>

#include "engine/core/math.h"

namespace tn {

RasterImage::RasterImage(int width, int height) {
    if (width <= 0 || height <= 0) return;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface, not null. It is released and replaced by null, so
    // that empty() is the one test callers need.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
}

RasterImage::~RasterImage() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The source is left empty, so its destructor does not release the surface a second time.
RasterImage::RasterImage(RasterImage&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)) {}

RasterImage& RasterImage::operator=(RasterImage&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

int RasterImage::width() const {
    return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}
int RasterImage::height() const {
    return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}
int RasterImage::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}
uint8_t* RasterImage::pixels() {
    return surface_ ? cairo_image_surface_get_data(surface_) : nullptr;
}
const uint8_t* RasterImage::pixels() const {
    return surface_ ? cairo_image_surface_get_data(surface_) : nullptr;
}
void RasterImage::flush() const {
    if (surface_) cairo_surface_flush(surface_);
}
void RasterImage::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_);
}

RasterImage::Rgba RasterImage::at(int x, int y) const {
    // Positions outside the image read as transparent black, so callers may compare images of
    // different sizes.
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    flush();
    uint32_t p;
    std::memcpy(&p,
                pixels() + static_cast<size_t>(y) * static_cast<size_t>(stride()) +
                    static_cast<size_t>(x) * 4,
                4);
    const uint8_t a = static_cast<uint8_t>(p >> 24);
    // Divides by alpha with rounding: a stored 64 under alpha 128 gives (64 * 255 + 64) / 128 =
    // 128. The limit of 255 catches a stored channel greater than its alpha, and alpha 0 gives 0
    // instead of a division by zero.
    const auto straight = [a](uint32_t c) {
        return a == 0 ? uint8_t{0}
                      : static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff), a};
}

void multiplyPixels(uint8_t* pixels, int width, int height, int stride, Color color) {
    // Factors are on a scale of 256, so that the shift by 8 below divides exactly: 1.0 becomes 256
    // and leaves 255 at 255, while 0.5 becomes 128 and turns 200 into 100. Values above 1 cannot
    // brighten a pixel.
    const auto unit = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 256.f);
    };
    const uint32_t a = unit(color.a);
    // The colour channels take the colour's alpha as well, since the result must stay
    // premultiplied.
    const uint32_t r = unit(color.r * color.a), g = unit(color.g * color.a),
                   b = unit(color.b * color.a);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            const uint32_t pa = (((p >> 24) & 0xff) * a) >> 8;
            const uint32_t pr = (((p >> 16) & 0xff) * r) >> 8;
            const uint32_t pg = (((p >> 8) & 0xff) * g) >> 8;
            const uint32_t pb = ((p & 0xff) * b) >> 8;
            p = (pa << 24) | (pr << 16) | (pg << 8) | pb;
            std::memcpy(row + 4 * x, &p, 4);
        }
    }
}

RasterImage RasterImage::tinted(Color color) const {
    RasterImage out(width(), height());
    if (out.empty()) return out;
    flush();
    // Both images have the same size and format, and so the same stride; one copy covers all rows
    // with their padding.
    std::memcpy(out.pixels(), pixels(), bytes());
    multiplyPixels(out.pixels(), out.width(), out.height(), out.stride(), color);
    out.markDirty();
    return out;
}

bool RasterImage::writePng(const std::string& path, std::string& error) const {
    if (!surface_) return error = "there is no image to write to '" + path + "'", false;
    const cairo_status_t s = cairo_surface_write_to_png(surface_, path.c_str());
    if (s == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write '" + path + "': " + cairo_status_to_string(s);
    return false;
}

RasterImage RasterImage::readPng(const std::string& path, std::string& error) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // A failed read also yields a surface object, which has to be destroyed like a good one.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read '" + path + "': " + cairo_status_to_string(cairo_surface_status(png));
        cairo_surface_destroy(png);
        return {};
    }
    // Whatever the file held (RGB, grey), hand back the one layout.
    RasterImage out(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    cairo_t* cr = cairo_create(out.surface());
    cairo_set_source_surface(cr, png, 0, 0);
    // SOURCE replaces the pixels, alpha included, instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return out;
}

}  // namespace tn
