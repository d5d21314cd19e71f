#pragma once
// Pictures read from data and shared. Resource file "resources/<path>.json":
//   {"picture": {"size": [w, h], "shapes": [<shape>, ...]}}
// "size" (default [1, 1], both above 0) is the picture's box: world units for a sprite at
// scale 1, pixels for an interface image. Every shape is drawn in that box, centred on (0, 0),
// in the same units, in list order (later shapes on top). Each shape has a "kind" and any of:
//   "color"    "#rrggbb[aa]" or [r, g, b(, a)] from 0 to 1          (default white)
//   "center"   [x, y]                                                (default [0, 0])
//   "rotation" degrees about the shape's centre                      (default 0)
// and by kind:
//   "rect", "ellipse": "size" [w, h] (default [1, 1], not negative)
//   "roundedRect":     "size", "radius" (corner radius, 0 up to half the shorter side)
//   "polygon":         "points" [[x, y], ...] (at least 3; filled, non-zero winding)
//   "line":            "points" (at least 2; a polyline with round caps and joins), "width"
//                      (above 0, default 0.05)
//   "glyph":           "text" (an emoji or a few letters, not empty), "size" (the glyph's box)
// How a shape is drawn: y points up; "rotation" turns it anticlockwise about its "center";
// polygon and line points are offsets from "center". A glyph's text is set on one line in the
// text font with the colour emoji font for emoji, and its line box (advance width by 1.2 × the
// font size, as texts' lines are) is scaled evenly to fit the glyph's box and centred in it;
// letters take the colour, colour emoji keep theirs multiplied by it. Shapes outside the picture's
// box are cut off. An unknown key, a missing or wrong value is an error naming the file, the shape
// (by index and kind) and the key.
//
// From content packs, a picture is made from the form the packer read it into ahead of time
// (packed_picture.h) where there is one, the same picture its text gives.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/picture.h"

namespace tn {

class Resources;
class World;

// The colour of a "#rrggbb" or "#rrggbbaa" value; false for anything else.
bool colorFromHex(std::string_view s, Color& out);
// The shape kind of a "kind" value ("roundedRect"); false for a name that is none.
bool shapeKindNamed(std::string_view name, Shape::Kind& out);

// Reads a {"picture": {...}} document; false with a message naming the shape and the key.
bool parsePicture(const nlohmann::json& doc, Picture& out, std::string& error);

class PictureLibrary {
public:
    explicit PictureLibrary(Resources& resources) : resources_(resources) {}

    // The picture at the resource path ("Pictures/Star"), read once; null with a message naming
    // the file on bad data.
    PictureRef get(std::string_view resourcePath, std::string& error);
    void clear() { cache_.clear(); }

private:
    Resources& resources_;
    std::map<std::string, PictureRef, std::less<>> cache_;
};

// The world's picture at the resource path, through its render system.
PictureRef loadPicture(World& world, std::string_view resourcePath, std::string& error);

}  // namespace tn
