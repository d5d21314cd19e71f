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
#include <vector>

#include "backends/raster/raster_cache.h"
#include "backends/raster/raster_image.h"
#include "engine/render/damage_tracker.h"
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

    // Draws the frame into the kept picture: the output black, the play field in the list's
    // clear colour with the list drawn in it, nothing outside the field; only what changed
    // since the last frame is drawn again. False when nothing changed.
    bool draw(const RenderList& list, const Letterbox& field);
    // The kept picture onto the window's output (the caller presents).
    void show();
    // The next frame is drawn whole.
    void redrawAll() { damage_.redrawAll(); }
    // The play field's pixels as drawn.
    RasterImage readBack(const Letterbox& field) const;

    size_t textureCount() const { return textures_.size(); }
    RasterCache& cache() { return cache_; }

private:
    explicit ListDrawer(SDL_Renderer* renderer);
    // An item that draws, with what drawing it needs.
    struct Placed {
        const DrawItem* item = nullptr;
        Affine toDevice;
        SDL_Texture* texture = nullptr;  // null for rects
        Vec2 imageMin, imageMax;         // the rectangle the texture covers, in item units
        PixelRect clip;                  // the device pixels it is drawn in
        PixelRect bounds;                // those it may touch
    };
    SDL_Texture* textureFor(const CachedImage& image);
    // False when the item draws nothing.
    bool place(const DrawItem& item, const Affine& view, const PixelRect& field, Placed& out);
    void drawItem(const Placed& placed, const PixelRect& region);
    // The texture the picture is kept in, of the output's size; null where the renderer cannot
    // draw into textures.
    SDL_Texture* keptFrame(int width, int height);

    SDL_Renderer* renderer_;
    RasterCache cache_{size_t{128} << 20};
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    bool premultiplied_ = true;  // until the renderer refuses the blend mode
    bool decided_ = false;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool noTargets_ = false;  // the renderer cannot draw into textures
    uint64_t droppedSeen_ = 0;
    DamageTracker damage_;
    std::vector<Placed> placed_;
};

}  // namespace tn
