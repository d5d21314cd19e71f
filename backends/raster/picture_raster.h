#pragma once
// Rasterises a picture into an image of the given size: the picture's box stretched over the
// whole image, its shapes drawn in order, anti-aliased (see picture_library.h for the shapes).

#include "backends/raster/raster_image.h"
#include "engine/render/picture.h"

namespace tn {

RasterImage rasterizePicture(const Picture& picture, int width, int height);

}  // namespace tn
