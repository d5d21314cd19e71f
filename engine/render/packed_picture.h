#pragma once
// A picture file read ahead when the content was packed (tools/pack_content/packed_picture.py),
// so a room's pictures are made without parsing JSON. The form, in plain text:
//   picture <width> <height> <shape count>\n
// then a line per shape, every value written out (the defaults too):
//   <kind> <colour> <center x> <center y> <size x> <size y> <radius> <rotation> <width>
//       <point count> <x> <y> ... <text bytes>:<text>\n
// The colour is "#rrggbb[aa]" as the file writes it, or four numbers <r> <g> <b> <a>. Numbers are
// decimal, each turned into a float as the picture file's reader turns its numbers;
// the text is its UTF-8 bytes as they are.

#include <string_view>

#include "engine/render/picture.h"

namespace tn {

// The picture in its packed form; false when the form is not one the packer writes, or when the
// picture breaks a rule of picture files (picture_library.h): its text is then read instead,
// which names the fault.
bool readPackedPicture(std::string_view form, Picture& out);

}  // namespace tn
