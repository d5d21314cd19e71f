/*
 * Decides how many device pixels a picture or text is rasterised at and writes the cache key for
 * the image. A picture goes through pictureDevicePixels() and then appendPictureImageKey(), a text
 * through textPixelsPerUnit() and then appendTextImageKey(). Scales are the lengths of the
 * transform's columns, so turning an item does not change its size.
 */
#include "engine/render/raster_sizes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/render/picture.h"

namespace tn {
namespace {

// How long one item unit along an axis becomes on the device: a column of (3, 4) gives 5.
float columnLength(float a, float b) {
    return std::sqrt(a * a + b * b);
}

void appendFloat(std::string& key, float v) {
    char buf[24];
    // Six significant digits, so values that differ only beyond them share a key. The comma keeps
    // neighbouring numbers apart.
    std::snprintf(buf, sizeof buf, "%.6g,", static_cast<double>(v));
    key += buf;
}

// Whole numbers are written without printf: a frame writes a key for every item it draws.
template <typename Integer>
void appendInteger(std::string& key, Integer v, char after, int base = 10) {
    char buf[24];
    // to_chars writes no closing zero, so the text is appended by its range. The buffer holds any
    // 64-bit integer in the bases used, 10 and 16.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, base).ptr;
    key.append(buf, end);
    key += after;
}

}  // namespace

int roundUpPixels(float pixels) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(pixels > 0.f)) return 0;
    if (pixels >= static_cast<float>(kMaxPictureSide)) return kMaxPictureSide;
    if (pixels <= 32.f) return static_cast<int>(std::ceil(pixels));
    // A sixteenth of the power of two at or below the size. For 101 that is 64 / 16 = 4, and 101
    // rounds up to 104.
    const float step = std::exp2(std::floor(std::log2(pixels)) - 4.f);
    return std::min(kMaxPictureSide, static_cast<int>(std::ceil(pixels / step) * step));
}

float textPixelsPerUnit(const Affine& toDevice) {
    const float scale = std::max(columnLength(toDevice.m00, toDevice.m10),
                                 columnLength(toDevice.m01, toDevice.m11));
    if (!(scale > 0.f)) return 0.f;
    if (scale >= kMaxTextPixelsPerUnit) return kMaxTextPixelsPerUnit;  // infinity too
    // A scale of 1.5 has a log2 of about 0.585, or 9.36 sixteenths; rounded up to 10 it gives
    // about 1.542.
    return std::min(kMaxTextPixelsPerUnit, std::exp2(std::ceil(std::log2(scale) * 16.f) / 16.f));
}

bool beyondRasterLimits(const DrawItem& item, const Affine& toDevice) {
    const float across = columnLength(toDevice.m00, toDevice.m10);
    const float up = columnLength(toDevice.m01, toDevice.m11);
    const float side = static_cast<float>(kMaxPictureSide);
    if (item.kind == DrawItem::Kind::Picture) {
        // The limits are tested as !(a <= b), here and below, so a NaN counts as beyond them.
        if (!(item.size.x * across <= side) || !(item.size.y * up <= side)) return true;
        if (!item.picture) return false;
        for (const Shape& s : item.picture->shapes)
            if (s.text.size() > kMaxTextBytes) return true;
        return false;
    }
    if (item.kind != DrawItem::Kind::Text) return false;
    const float scale = std::max(across, up);
    if (!(scale <= kMaxTextPixelsPerUnit)) return true;
    if (!(item.size.x * scale <= kMaxTextBoxPixels) || !(item.size.y * scale <= kMaxTextBoxPixels))
        return true;
    // The byte limit is on all the runs together, while a picture's glyphs are each measured
    // alone.
    size_t bytes = 0;
    for (const TextRun& r : item.runs) {
        bytes += r.text.size();
        if (!(r.size * scale <= kMaxFontPixels)) return true;
    }
    return bytes > kMaxTextBytes;
}

void pictureDevicePixels(const DrawItem& item, const Affine& toDevice, int& width, int& height) {
    width = roundUpPixels(item.size.x * columnLength(toDevice.m00, toDevice.m10));
    height = roundUpPixels(item.size.y * columnLength(toDevice.m01, toDevice.m11));
    // When one side vanishes both become 0, so testing either is enough.
    if (width == 0 || height == 0) width = height = 0;
}

void appendPictureImageKey(const DrawItem& item, int width, int height, std::string& out) {
    out += 'p';
    // The picture is known by its address, so the key stands for it only while that picture is
    // alive.
    appendInteger(out, reinterpret_cast<uintptr_t>(item.picture.get()), '/', 16);
    appendInteger(out, width, 'x');
    appendInteger(out, height, ';');
}

void appendTextImageKey(const DrawItem& item, float pixelsPerUnit, std::string& out) {
    out += 't';
    appendFloat(out, pixelsPerUnit);
    appendFloat(out, item.size.x);
    appendFloat(out, item.size.y);
    out += static_cast<char>('0' + static_cast<int>(item.align));
    out += static_cast<char>('0' + static_cast<int>(item.valign));
    for (const TextRun& r : item.runs) {
        out += '|';
        appendFloat(out, r.size);
        // Colours are keyed in 256 steps: 0.5 becomes 128, and shades that round alike share an
        // image.
        for (const float c : {r.color.r, r.color.g, r.color.b, r.color.a})
            appendInteger(out, std::lround(std::clamp(c, 0.f, 1.f) * 255.f), ',');
        out += r.bold ? 'B' : '-';
        out += r.italic ? 'I' : '-';
        // The byte count before the text marks where it ends, so a '|' inside a text is not taken
        // for the next run.
        appendInteger(out, static_cast<long>(r.text.size()), ':');
        out += r.text;
    }
}

}  // namespace tn
