#include "engine/render/raster_sizes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

}  // namespace

int roundUpPixels(float pixels) {
    if (!(pixels > 0.f)) return 0;
    if (pixels <= 32.f) return static_cast<int>(std::ceil(pixels));
    const float step = std::exp2(std::floor(std::log2(pixels)) - 4.f);
    return std::min(kMaxSide, static_cast<int>(std::ceil(pixels / step) * step));
}

float textPixelsPerUnit(const Affine& toDevice) {
    const float scale = std::max(columnLength(toDevice.m00, toDevice.m10),
                                 columnLength(toDevice.m01, toDevice.m11));
    if (!(scale > 0.f)) return 0.f;
    return std::exp2(std::ceil(std::log2(scale) * 16.f) / 16.f);
}

void pictureDevicePixels(const DrawItem& item, const Affine& toDevice, int& width, int& height) {
    width = roundUpPixels(item.size.x * columnLength(toDevice.m00, toDevice.m10));
    height = roundUpPixels(item.size.y * columnLength(toDevice.m01, toDevice.m11));
    if (width == 0 || height == 0) width = height = 0;
}

std::string pictureImageKey(const DrawItem& item, int width, int height) {
    char key[64];
    std::snprintf(key, sizeof key, "p%p/%dx%d", static_cast<const void*>(item.picture.get()), width,
                  height);
    return key;
}

std::string textImageKey(const DrawItem& item, float pixelsPerUnit) {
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

}  // namespace tn
