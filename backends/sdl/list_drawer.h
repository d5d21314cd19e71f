#pragma once
// Draws the render list in the window with SDL's renderer, by the rules of
// engine/render/render_list.h: pictures and texts rasterised once per size by the shared
// RasterCache and uploaded as textures, each item a textured quad through its transform
// (so turned and stretched items draw right), colour multiply as the quad's colour, fill as a
// shorter quad, clip rectangles as the renderer's clip. Textures use premultiplied alpha where
// the renderer can blend it and straight alpha otherwise (the software renderer).

#include <memory>
#include <string>
#include <unordered_map>

#include "backends/raster/raster_cache.h"
#include "backends/raster/raster_image.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tn {

class ListDrawer {
public:
    // Null with a message naming the Debian package when a font is missing.
    static std::unique_ptr<ListDrawer> create(SDL_Renderer* renderer, std::string& error);
    ~ListDrawer();
    ListDrawer(const ListDrawer&) = delete;
    ListDrawer& operator=(const ListDrawer&) = delete;

    // Clears the output black, fills the play field with the list's clear colour and draws the
    // list in it. Nothing is drawn outside the field. The caller presents.
    void draw(const RenderList& list, const Letterbox& field);
    // The play field's pixels as drawn (call after draw, before presenting).
    RasterImage readBack(const Letterbox& field) const;

    size_t textureCount() const { return textures_.size(); }

private:
    explicit ListDrawer(SDL_Renderer* renderer);
    SDL_Texture* textureFor(const CachedImage& image);
    void drawItem(const DrawItem& item, const Affine& view, const Letterbox& field);

    SDL_Renderer* renderer_;
    RasterCache cache_{size_t{128} << 20};
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    bool premultiplied_ = true;  // until the renderer refuses the blend mode
    bool decided_ = false;
};

}  // namespace tn
