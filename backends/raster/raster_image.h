#pragma once
// An RGBA image in memory: cairo's 32-bit ARGB layout, premultiplied alpha, rows top to bottom.
// Pictures and texts are rasterised into these once; a frame is drawn into one too.

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace tn {

struct Color;

class RasterImage {
public:
    RasterImage() = default;
    // A transparent image; an empty one when either side is not above 0.
    RasterImage(int width, int height);
    ~RasterImage();
    RasterImage(RasterImage&& other) noexcept;
    RasterImage& operator=(RasterImage&& other) noexcept;
    RasterImage(const RasterImage&) = delete;
    RasterImage& operator=(const RasterImage&) = delete;

    bool empty() const { return surface_ == nullptr; }
    int width() const;
    int height() const;
    int stride() const;  // bytes per row
    size_t bytes() const { return static_cast<size_t>(stride()) * static_cast<size_t>(height()); }
    // Call markDirty() after writing pixels directly, flush() before reading them.
    uint8_t* pixels();
    const uint8_t* pixels() const;
    void flush() const;
    void markDirty();
    cairo_surface_t* surface() const { return surface_; }

    // The pixel at (x, y) as straight (not premultiplied) 8-bit red, green, blue, alpha.
    struct Rgba {
        uint8_t r, g, b, a;
    };
    Rgba at(int x, int y) const;

    // A copy with every pixel multiplied by the colour, alpha included.
    RasterImage tinted(Color color) const;

    bool writePng(const std::string& path, std::string& error) const;
    // An empty image and a message naming the file when it cannot be read.
    static RasterImage readPng(const std::string& path, std::string& error);

private:
    explicit RasterImage(cairo_surface_t* adopted) : surface_(adopted) {}
    cairo_surface_t* surface_ = nullptr;
};

// Multiplies premultiplied ARGB32 pixels by the colour in place.
void multiplyPixels(uint8_t* pixels, int width, int height, int stride, Color color);

}  // namespace tn
