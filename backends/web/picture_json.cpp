/*
 * Writes a picture as compact JSON for the page's canvas. Shapes keep their order in the array,
 * since that is their drawing order, and each carries the common fields plus the ones its kind
 * needs.
 */
#include "backends/web/picture_json.h"

#include <nlohmann/json.hpp>

namespace tn {
namespace {

const char* kindName(Shape::Kind kind) {
    switch (kind) {
        case Shape::Kind::Rect:
            return "rect";
        case Shape::Kind::RoundedRect:
            return "roundedRect";
        case Shape::Kind::Ellipse:
            return "ellipse";
        case Shape::Kind::Polygon:
            return "polygon";
        case Shape::Kind::Line:
            return "line";
        // Leaves the switch for the shared return, which also gives a value outside the enum a
        // name instead of running off the end.
        case Shape::Kind::Glyph:
            break;
    }
    return "glyph";
}

}  // namespace

std::string pictureJson(const Picture& picture) {
    nlohmann::json shapes = nlohmann::json::array();
    for (const Shape& s : picture.shapes) {
        // nlohmann reads a braced list of pairs that start with a string as an object, and a list
        // of numbers as an array.
        nlohmann::json j = {{"k", kindName(s.kind)},
                            {"c", {s.color.r, s.color.g, s.color.b, s.color.a}},
                            {"at", {s.center.x, s.center.y}},
                            {"s", {s.size.x, s.size.y}},
                            {"rot", s.rotation}};
        if (s.kind == Shape::Kind::RoundedRect) j["r"] = s.radius;
        if (s.kind == Shape::Kind::Line) j["w"] = s.width;
        if (s.kind == Shape::Kind::Polygon || s.kind == Shape::Kind::Line) {
            nlohmann::json points = nlohmann::json::array();
            // Points go in flat: (1, 2) and (3, 4) become [1,2,3,4].
            for (const Vec2& p : s.points) {
                points.push_back(p.x);
                points.push_back(p.y);
            }
            j["p"] = std::move(points);
        }
        if (s.kind == Shape::Kind::Glyph) j["t"] = s.text;
        shapes.push_back(std::move(j));
    }
    const nlohmann::json doc = {{"size", {picture.size.x, picture.size.y}},
                                {"shapes", std::move(shapes)}};
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tn
