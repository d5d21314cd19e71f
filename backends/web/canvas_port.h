#pragma once
// What the page's 2D canvas does for the frame drawer: it keeps images by id (offscreen
// canvases), rasterises pictures and laid-out texts into them, measures texts in its fonts and
// draws a frame's commands. The browser's is canvas_library.js behind browser_canvas.h; tests
// use a fake.

#include <cstdint>
#include <string>
#include <vector>

#include "backends/web/text_lines.h"
#include "engine/core/math.h"
#include "engine/render/damage_tracker.h"

namespace tn {

// One item of a frame, as the canvas draws it: an image (or, with image 0, a filled rectangle)
// through a transform to the canvas's device pixels (y down). Plain 4-byte fields: the page
// reads a frame's commands straight out of the game's memory.
struct CanvasCommand {
    int32_t image = 0;
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, e = 0.f, f = 0.f;  // item units to device pixels
    float red = 1.f, green = 1.f, blue = 1.f, alpha = 1.f;       // multiplies every pixel
    // Device pixels drawn only inside this rectangle; none when clipX1 < clipX0.
    float clipX0 = 0.f, clipY0 = 0.f, clipX1 = -1.f, clipY1 = -1.f;
    float fill = 1.f;                       // the part of the box shown, from its left edge
    float boxWidth = 1.f, boxHeight = 1.f;  // the item's box, centred on (0, 0)
    // The rectangle the image covers in item units (y up).
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    // The device pixels the item may touch (whole pixels, x0 <= x < x1): a region redraw
    // draws the item in the regions it meets.
    float boundsX0 = 0.f, boundsY0 = 0.f, boundsX1 = 0.f, boundsY1 = 0.f;
};
static_assert(sizeof(CanvasCommand) == 26 * 4, "the page reads commands as 26 four-byte fields");
static_assert(sizeof(PixelRect) == 4 * 4, "the page reads regions as 4 four-byte integers");

// A text laid out for one image: pieces with their pens in image pixels (y down).
struct CanvasText {
    int width = 0, height = 0;
    struct Piece {
        std::string text;
        TextStyle style;
        Color color;
        float x = 0.f, baseline = 0.f;
    };
    std::vector<Piece> pieces;
};

class CanvasPort {
public:
    virtual ~CanvasPort() = default;
    // The picture (its document, as picture_json.h writes it) into a new image of that size.
    virtual void rasterizePicture(int32_t image, const std::string& pictureJson, int width,
                                  int height) = 0;
    virtual void rasterizeText(int32_t image, const CanvasText& text) = 0;
    virtual void dropImage(int32_t image) = 0;
    virtual TextMeasurer& measurer() = 0;
    // Fills the canvas with the bars' colour, the field with `clear`, and draws the commands
    // in order, all clipped to the field.
    virtual void drawFrame(const std::vector<CanvasCommand>& commands, Color clear, float fieldX,
                           float fieldY, float fieldWidth, float fieldHeight) = 0;
    // The same, but only inside the regions (whole pixels in the field, apart from each
    // other), one after another: each clipped to, cleared as the whole frame clears it and
    // drawn with the commands whose bounds meet it, in order. Every other pixel stays as drawn.
    virtual void drawRegions(const std::vector<CanvasCommand>& commands, Color clear, float fieldX,
                             float fieldY, float fieldWidth, float fieldHeight,
                             const std::vector<PixelRect>& regions) = 0;
};

}  // namespace tn
