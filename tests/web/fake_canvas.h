#pragma once
// A canvas that records what the browser's would be asked, with a font whose letters are all
// half an em wide (spaces a quarter), ascent 0.8 em and descent 0.2 em.

#include <string>
#include <vector>

#include "backends/web/canvas_port.h"
#include "backends/web/text_lines.h"

namespace tn::test {

class EvenFont : public TextMeasurer {
public:
    TextExtent measure(const TextStyle& style, std::string_view text) override {
        float w = 0.f;
        for (size_t at = 0; at < text.size(); at += letterLength(text, at))
            w += (text[at] == ' ' ? 0.25f : 0.5f) * style.px;
        return {w, 0.f, w, -0.7f * style.px, 0.1f * style.px};
    }
    void fontHeight(const TextStyle& style, float& ascent, float& descent) override {
        ascent = 0.8f * style.px;
        descent = 0.2f * style.px;
    }
};

class FakeCanvas : public CanvasPort {
public:
    struct Raster {
        int32_t image;
        std::string what;  // the picture's document, or the text's pieces joined by '|'
        int width, height;
    };
    std::vector<Raster> rasters;
    std::vector<int32_t> dropped;
    std::vector<CanvasCommand> lastFrame;
    std::vector<PixelRect> lastRegions;  // none for a whole frame
    int framesDrawn = 0;
    float fieldX = 0, fieldY = 0, fieldWidth = 0, fieldHeight = 0;
    EvenFont font;

    void rasterizePicture(int32_t image, const std::string& json, int w, int h) override {
        rasters.push_back({image, json, w, h});
    }
    void rasterizeText(int32_t image, const CanvasText& text) override {
        std::string joined;
        for (const CanvasText::Piece& p : text.pieces)
            joined += p.text + "|";
        rasters.push_back({image, joined, text.width, text.height});
    }
    void dropImage(int32_t image) override { dropped.push_back(image); }
    TextMeasurer& measurer() override { return font; }
    void drawFrame(const std::vector<CanvasCommand>& commands, Color, float x, float y, float w,
                   float h) override {
        lastFrame = commands;
        lastRegions.clear();
        fieldX = x;
        fieldY = y;
        fieldWidth = w;
        fieldHeight = h;
        ++framesDrawn;
    }
    void drawRegions(const std::vector<CanvasCommand>& commands, Color clear, float x, float y,
                     float w, float h, const std::vector<PixelRect>& regions) override {
        drawFrame(commands, clear, x, y, w, h);
        lastRegions = regions;
    }
};

}  // namespace tn::test
