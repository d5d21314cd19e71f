#pragma once
// A picture as the page's canvas reads it to rasterise it: a compact JSON document of its box
// and shapes in their drawing order.
//   {"size":[w,h],"shapes":[{"k":"rect"|"roundedRect"|"ellipse"|"polygon"|"line"|"glyph",
//     "c":[r,g,b,a], "at":[x,y], "s":[w,h], "rot":degrees, "r":radius, "w":width,
//     "p":[x0,y0,x1,y1,...], "t":"text"}, ...]}
// Every shape has "k", "c", "at", "s" and "rot"; the others only where the kind uses them.

#include <string>

#include "engine/render/picture.h"

namespace tn {

std::string pictureJson(const Picture& picture);

}  // namespace tn
