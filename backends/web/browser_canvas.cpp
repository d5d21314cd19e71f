/*
 * Passes pictures, texts, draw commands and measuring requests on to the page's JavaScript
 * functions. Structured data crosses as JSON strings, commands and regions as raw pointers with
 * counts, and measurements come back in float arrays the caller provides. Image numbers are chosen
 * by the caller and kept nowhere here.
 */
#include "backends/web/browser_canvas.h"

#include <nlohmann/json.hpp>

#include "backends/web/browser_imports.h"

namespace tn {

void BrowserCanvas::rasterizePicture(int32_t image, const std::string& pictureJson, int width,
                                     int height) {
    tn_canvas_picture(image, pictureJson.c_str(), width, height);
}

void BrowserCanvas::rasterizeText(int32_t image, const CanvasText& text) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const CanvasText::Piece& p : text.pieces)
        pieces.push_back({{"t", p.text},
                          {"px", p.style.px},
                          {"b", p.style.bold},
                          {"i", p.style.italic},
                          {"c", {p.color.r, p.color.g, p.color.b, p.color.a}},
                          {"x", p.x},
                          {"y", p.baseline}});
    // Bytes that are not valid UTF-8 become replacement characters; by default dump would throw on
    // them.
    const std::string json = pieces.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    tn_canvas_text(image, json.c_str(), text.width, text.height);
}

void BrowserCanvas::dropImage(int32_t image) {
    tn_canvas_drop(image);
}

void BrowserCanvas::drawFrame(const std::vector<CanvasCommand>& commands, Color clear, float fieldX,
                              float fieldY, float fieldWidth, float fieldHeight) {
    // Uses the same import as drawRegions, with a null pointer and a count of 0 in place of
    // regions.
    tn_canvas_draw(commands.data(), static_cast<int>(commands.size()), clear.r, clear.g, clear.b,
                   clear.a, fieldX, fieldY, fieldWidth, fieldHeight, nullptr, 0);
}

void BrowserCanvas::drawRegions(const std::vector<CanvasCommand>& commands, Color clear,
                                float fieldX, float fieldY, float fieldWidth, float fieldHeight,
                                const std::vector<PixelRect>& regions) {
    tn_canvas_draw(commands.data(), static_cast<int>(commands.size()), clear.r, clear.g, clear.b,
                   clear.a, fieldX, fieldY, fieldWidth, fieldHeight, regions.data(),
                   static_cast<int>(regions.size()));
}

TextExtent BrowserCanvas::measure(const TextStyle& style, std::string_view text) {
    // A string_view need not end in a NUL, which c_str() supplies, so the text is copied first.
    scratch_.assign(text);
    float out[5] = {};
    tn_canvas_measure(style.px, style.bold, style.italic, scratch_.c_str(), out);
    // The five floats must come in the order of TextExtent's members; any the page leaves
    // unwritten stay 0.
    return {out[0], out[1], out[2], out[3], out[4]};
}

void BrowserCanvas::fontHeight(const TextStyle& style, float& ascent, float& descent) {
    float out[2] = {};
    tn_canvas_font_height(style.px, style.bold, style.italic, out);
    ascent = out[0];
    descent = out[1];
}

}  // namespace tn
