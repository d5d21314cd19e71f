#pragma once
// A plain text dump of a render list, one line per item in draw order, for tests, golden files
// and the scenario runner:
//   <index> <kind> <source> s<space> <layer> o<order> [<x0>,<y0> <x1>,<y1>] a<alpha> <what>
//     kind    picture | rect | text
//     source  the source object's path, "-" without one, "(gone)" when it has been destroyed
//     layer   the sorting layer's name (with `layers`), else "#<rank>"
//     rect    the screen bounding box of the item's box in whole pixels (origin bottom-left)
//     alpha   the item colour's alpha with two decimals
//     what    "pic=<picture path>" (or "pic=-"), "fill=<0.00>" when below 1, for texts the
//             runs' text in double quotes and "size=" their sizes in the item's units, one per
//             run, separated by '/'
// e.g. "3 picture Garden/Bench s0 Default o2 [604,324 676,396] a1.00 pic=Pictures/Bench"

#include <string>

#include "engine/render/render_list.h"

namespace tn {

class SortingLayers;

std::string describe(const RenderList& list, const SortingLayers* layers = nullptr);
std::string describe(const DrawItem& item, const SortingLayers* layers = nullptr);

}  // namespace tn
