#pragma once
// Draws render lists on the page's canvas by the rules of engine/render/render_list.h, as the
// desktop's rasteriser does: the game's screen letterboxed into the canvas, each picture and
// text rasterised once per size (engine/render/raster_sizes.h) into an image the canvas keeps,
// the frame handed over as one list of commands. Images unused for the longest time are dropped
// once they hold more than the budget of bytes (phones have little memory).
//
// The canvas keeps what was drawn on it, so a frame draws only the regions whose items changed
// since the last one (engine/render/damage_tracker.h), and nothing at all when nothing did: a
// room between two ticks of its clock, the pause, a pop-up at rest cost the page no drawing.
// The whole canvas is drawn on the first frame, when its size, the field or the clear colour
// changed, and after redrawAll() (the page lost its canvas). Dropping images costs no drawing:
// only images the frame just drawn did not use are dropped, so none of them is on the canvas,
// and an item that brings one back is an item that changed, drawn again in its region.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/web/canvas_port.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_list.h"

namespace tn {

class CanvasDrawer {
public:
    explicit CanvasDrawer(CanvasPort& port, size_t budgetBytes = size_t{64} << 20);
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    // The frame on a canvas of that many device pixels: what changed since the last one.
    void draw(const RenderList& list, int canvasWidth, int canvasHeight);
    // The next frame is drawn whole, whatever changed.
    void redrawAll() { damage_.redrawAll(); }

    // Every item of the last frame, as it is drawn (whether or not it had to be drawn again).
    const std::vector<CanvasCommand>& commands() const { return commands_; }
    // What the last frame cleared and drew again, in device pixels: 0 when nothing changed.
    int64_t pixelsDrawn() const { return pixelsDrawn_; }
    size_t images() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    // Images rasterised so far: how well the cache works.
    uint64_t rasterised() const { return rasterised_; }

private:
    struct Entry {
        int32_t id = 0;
        Vec2 min, max;  // the rectangle the image covers in item units
        size_t bytes = 0;
        uint64_t lastFrame = 0;
        PictureRef picture;  // keeps the picture the key points at alive
    };

    // The image each item that needs one was drawn with, in list order. A steady frame asks
    // for the very images of the frame before, each in its place: an item that asks for the
    // same picture at the same pixels, or the same runs of text at the same scale and box,
    // takes the image its place had without writing its key and looking it up. (The entry
    // is there still: images the last frame used are never dropped after it.)
    struct Recent {
        Entry* entry = nullptr;
        const void* what = nullptr;  // the picture, or the text's list of runs
        TextRuns runs;               // held, so a new list never takes an old one's address
        int width = 0, height = 0;   // a picture's pixels
        float scale = 0.f;           // a text's pixels per unit
        Vec2 box;
        TextAlign align = TextAlign::Center;
        TextVAlign valign = TextVAlign::Middle;
    };

    const Entry* imageFor(const DrawItem& item, const Affine& toDevice);
    const Entry* pictureImage(const DrawItem& item, const Affine& toDevice);
    const Entry* textImage(const DrawItem& item, const Affine& toDevice);
    // Stores the entry under the key last written into key_ (the only copy of a key made).
    Entry* store(Entry entry, int width, int height);
    // What the last frame drew in the place of the item being looked up (the newest of
    // drawing_), when that was an image.
    const Recent* inItsPlace() const;
    // The item takes the image its place had.
    const Entry* reuse(Recent& recent, const Recent& before);
    void dropUnused();

    CanvasPort& port_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    int32_t nextId_ = 1;
    uint64_t rasterised_ = 0;
    int64_t pixelsDrawn_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // the key of the item being looked up, kept so a lookup allocates nothing
    std::vector<CanvasCommand> commands_;
    std::vector<CanvasCommand> changed_;    // the commands a region redraw draws
    std::vector<Recent> recent_, drawing_;  // the last frame's images in order, and this one's
    DamageTracker damage_;
};

}  // namespace tn
