#pragma once
// A picture is data, not an image file: a size and a list of simple shapes and glyphs drawn in
// the picture's own box. Resource file "resources/<path>.json": {"picture": {...}}.
//   {"picture": {"size": [1, 1],
//                "shapes": [{"kind": "roundedRect", "center": [0, 0], "size": [1, 0.6],
//                            "radius": 0.1, "color": "#c8a27a"},
//                           {"kind": "ellipse", "center": [0.2, 0.1], "size": [0.3, 0.3], ...},
//                           {"kind": "polygon", "points": [[0,0],[1,0],[0,1]], ...},
//                           {"kind": "line", "points": [[0,0],[1,1]], "width": 0.05, ...},
//                           {"kind": "glyph", "text": "🧸", "center": [0,0], "size": [1,1]}]}}
// Coordinates are in the picture's box, centred on (0, 0), in the units of `size`. Every key
// and rule of the file: engine/render/picture_library.h, which reads it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tn {

struct Shape {
    enum class Kind { Rect, RoundedRect, Ellipse, Polygon, Line, Glyph };
    Kind kind = Kind::Rect;
    Color color;
    Vec2 center;
    Vec2 size{1.f, 1.f};
    float radius = 0.f;        // rounded corners
    float rotation = 0.f;      // degrees, about the shape's centre
    float width = 0.05f;       // lines
    std::vector<Vec2> points;  // polygons and lines
    std::string text;          // glyphs (an emoji or a few letters)
};

struct Picture {
    std::string path;     // the resource path it was loaded from
    Vec2 size{1.f, 1.f};  // world units for sprites at scale 1; pixels for interface images
    std::vector<Shape> shapes;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace tn
