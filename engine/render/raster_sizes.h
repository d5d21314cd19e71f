#pragma once
// The sizes at which a backend rasterises pictures and texts, and the keys its image cache
// keeps them under, so every backend caches alike: an item that grows or shrinks in an
// animation reuses a few images instead of making one a frame.
//   pictures: the box's width and height in device pixels, each rounded up by
//             roundUpPixels (whole pixels up to 32, then 16 steps an octave, 4096 at most);
//   texts:    at the larger of the transform's two scales, rounded up to 16 steps an octave;
//             the key holds the box, the alignments and every run's text and style.

#include <string>

#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace tn {

// What a backend rasterises at most; content beyond these is drawn at these (and said once).
inline constexpr int kMaxPictureSide = 4096;            // device pixels
inline constexpr float kMaxTextPixelsPerUnit = 4096.f;  // device pixels per item unit
inline constexpr float kMaxFontPixels = 1000.f;         // a text's letters, device pixels high
inline constexpr size_t kMaxTextBytes = 1000;           // one item's text or a glyph's
inline constexpr float kMaxTextBoxPixels = 1e6f;        // a text's box, device pixels

int roundUpPixels(float pixels);

// The device pixels per item unit of a text drawn through `toDevice`; 0 when it is not seen.
float textPixelsPerUnit(const Affine& toDevice);
// Whether the item drawn through `toDevice` asks for more than the limits above.
bool beyondRasterLimits(const DrawItem& item, const Affine& toDevice);
// The picture's device-pixel size through `toDevice`; 0 × 0 when too small to see.
void pictureDevicePixels(const DrawItem& item, const Affine& toDevice, int& width, int& height);

// The keys are appended to `out`, so a cache can write them into a buffer it keeps and look
// them up without allocating once the buffer has grown to the longest key.
void appendPictureImageKey(const DrawItem& item, int width, int height, std::string& out);
void appendTextImageKey(const DrawItem& item, float pixelsPerUnit, std::string& out);

}  // namespace tn
