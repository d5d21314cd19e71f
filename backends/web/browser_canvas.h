/*
 * One object serves as both the drawing port and its text measurer, and its only state of its own
 * is a text buffer.
 */
#pragma once
// The page's canvas as the frame drawer's port, through canvas_library.js.

#include "backends/web/canvas_port.h"

namespace tn {

// TextMeasurer is a private base, so outside code gets at the measuring through measurer() and
// cannot convert the canvas itself.
class BrowserCanvas : public CanvasPort, private TextMeasurer {
public:
    void rasterizePicture(int32_t image, const std::string& pictureJson, int width,
                          int height) override;
    void rasterizeText(int32_t image, const CanvasText& text) override;
    void dropImage(int32_t image) override;
    TextMeasurer& measurer() override { return *this; }
    void drawFrame(const std::vector<CanvasCommand>& commands, Color clear, float fieldX,
                   float fieldY, float fieldWidth, float fieldHeight) override;
    void drawRegions(const std::vector<CanvasCommand>& commands, Color clear, float fieldX,
                     float fieldY, float fieldWidth, float fieldHeight,
                     const std::vector<PixelRect>& regions) override;

private:
    TextExtent measure(const TextStyle& style, std::string_view text) override;
    void fontHeight(const TextStyle& style, float& ascent, float& descent) override;

    // Overwritten by each measure call and kept between them so its storage can be reused.
    std::string scratch_;
};

}  // namespace tn
