/*
 * Turns a render list into SDL geometry, one quad per item that has something to show. draw()
 * clears the output, paints the field and passes the items in list order to drawItem(), which gets
 * a raster from the cache, finds or uploads its texture in textureFor() and maps four corners
 * through the item's transform. Textures are keyed by the cached image's id and live until the
 * cache drops that id or the drawer is destroyed, so the renderer must outlive the drawer. The
 * first texture made settles for the drawer's whole life whether pixels and tints are
 * premultiplied.
 */
#include "backends/sdl/list_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "backends/raster/fonts.h"

namespace tn {
namespace {

// The source colour is added unscaled because its alpha is already multiplied in; what lies below
// is scaled by one minus that alpha. The alpha channel follows the same rule.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Clamping comes before scaling, so values outside 0 to 1 cannot wrap round in a Uint8: 0.5 gives
// lround(127.5) = 128 and 1.7 gives 255.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The image's pixels with the premultiplication undone, for renderers that blend straight.
std::vector<uint8_t> straightPixels(const RasterImage& image) {
    std::vector<uint8_t> out(static_cast<size_t>(image.width()) * image.height() * 4);
    image.flush();
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.pixels() + static_cast<size_t>(y) * image.stride();
        for (int x = 0; x < image.width(); ++x) {
            uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            const uint32_t a = p >> 24;
            // Half the alpha is added so that the division rounds to nearest: c = 64 at a = 128
            // gives (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, so it gives 0. The cap
            // keeps a channel larger than its alpha from spilling into the neighbouring byte.
            const auto un = [a](uint32_t c) {
                return a == 0 ? 0u : std::min<uint32_t>(255u, (c * 255u + a / 2u) / a);
            };
            p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) |
                un(p & 0xff);
            // Output rows are packed at width × 4 bytes whatever the source's stride; textureFor()
            // passes that same pitch to SDL.
            std::memcpy(out.data() + (static_cast<size_t>(y) * image.width() + x) * 4, &p, 4);
        }
    }
    return out;
}

// The field in whole pixels (it lies on them already).
SDL_Rect rectOf(const Letterbox& box) {
    return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
            static_cast<int>(box.height)};
}

// The item's clip rectangle in device pixels, cut to the field. The corners are sorted because a
// view that flips y swaps them: corners at y = 500 and 200 give y0 = 200 and y1 = 500. A clip
// wholly outside the field ends with width or height 0, which drawItem() takes as nothing to draw.
SDL_Rect clipRect(const DrawItem& item, const Affine& view, const Letterbox& box) {
    const SDL_Rect field = rectOf(box);
    const Vec3 a = view.apply({item.clipMin.x, item.clipMin.y, 0.f});
    const Vec3 b = view.apply({item.clipMax.x, item.clipMax.y, 0.f});
    const int fieldRight = field.x + field.w, fieldBottom = field.y + field.h;
    const int x0 = std::max(field.x, static_cast<int>(std::lround(std::min(a.x, b.x))));
    const int x1 = std::min(fieldRight, static_cast<int>(std::lround(std::max(a.x, b.x))));
    const int y0 = std::max(field.y, static_cast<int>(std::lround(std::min(a.y, b.y))));
    const int y1 = std::min(fieldBottom, static_cast<int>(std::lround(std::max(a.y, b.y))));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::unique_ptr<ListDrawer> ListDrawer::create(SDL_Renderer* renderer, std::string& error) {
    const std::string missing = missingFonts();
    if (!missing.empty()) {
        error = missing.substr(0, missing.size() - 1);
        return nullptr;
    }
    return std::unique_ptr<ListDrawer>(new ListDrawer(renderer));
}

ListDrawer::ListDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    // The cache holds the rasters and the drawer holds the textures made from them. This callback
    // ties the two together, so a dropped raster takes its texture along; an id that was never
    // uploaded is just not found.
    cache_.setOnDrop([this](uint64_t id) {
        if (const auto it = textures_.find(id); it != textures_.end()) {
            SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
    });
}

ListDrawer::~ListDrawer() {
    for (const auto& [id, texture] : textures_)
        SDL_DestroyTexture(texture);
}

SDL_Texture* ListDrawer::textureFor(const CachedImage& cached) {
    if (const auto it = textures_.find(cached.id); it != textures_.end()) return it->second;
    const RasterImage& image = cached.image;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          image.width(), image.height());
    if (!texture) return nullptr;
    // The renderer is asked once whether it takes the custom blend. The answer must stay fixed,
    // since textures already uploaded hold their pixels in that form and drawItem() tints by the
    // same flag.
    if (!decided_) {
        premultiplied_ = SDL_SetTextureBlendMode(texture, premultipliedBlend()) == 0;
        decided_ = true;
    }
    SDL_SetTextureBlendMode(texture, premultiplied_ ? premultipliedBlend() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (premultiplied_) {
        image.flush();
        SDL_UpdateTexture(texture, nullptr, image.pixels(), image.stride());
    } else {
        const std::vector<uint8_t> straight = straightPixels(image);
        SDL_UpdateTexture(texture, nullptr, straight.data(), image.width() * 4);
    }
    textures_.emplace(cached.id, texture);
    return texture;
}

void ListDrawer::draw(const RenderList& list, const Letterbox& field) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Color c = list.clearColor;
    // The fill replaces the black without blending. Blending is then switched back on because
    // quads without a texture use the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    const SDL_Rect all = rectOf(field);
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Affine view = field.gameToDevice({list.width, list.height});
    for (const DrawItem& item : list.items())
        drawItem(item, view, field);
    SDL_RenderSetClipRect(renderer_, nullptr);
    cache_.endFrame();
}

void ListDrawer::drawItem(const DrawItem& item, const Affine& view, const Letterbox& field) {
    if (item.color.a <= 0.f) return;
    const Affine toDevice = view * item.transform;
    // A transform that flattens the item to a line or a point leaves no area, so the item is
    // dropped before a raster is made for it.
    if (std::fabs(toDevice.determinant()) < 1e-12f) return;

    // The quad in the item's units, with the image's rectangle and texture coordinates.
    Vec2 min = item.size * -0.5f, max = item.size * 0.5f;
    Vec2 imageMin = min, imageMax = max;
    SDL_Texture* texture = nullptr;
    if (item.kind != DrawItem::Kind::Rect) {
        const CachedImage* cached = cache_.imageFor(item, toDevice);
        if (!cached) return;
        texture = textureFor(*cached);
        if (!texture) return;
        // The quad takes the rectangle the raster covers, which for text can reach past the item's
        // box. Texture coordinates are measured against this rectangle too.
        imageMin = cached->min;
        imageMax = cached->max;
        min = imageMin;
        max = imageMax;
    }
    // Fill moves the right edge, measured on the item's box: width 100 at fill 0.25 gives max.x =
    // -50 + 25 = -25. imageMax stays unchanged, so the texture is cut off there and not squeezed.
    // A negative fill counts as 0.
    if (item.kind != DrawItem::Kind::Text && item.fillAmount < 1.f)
        max.x = std::min(max.x, -0.5f * item.size.x + std::max(item.fillAmount, 0.f) * item.size.x);
    if (max.x <= min.x) return;

    const SDL_Rect clip = item.clipped ? clipRect(item, view, field) : rectOf(field);
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &clip);

    const Color k = item.color;
    // Vertex colours multiply the texture, so a premultiplied texture needs a premultiplied tint:
    // (1, 0.5, 0) at alpha 0.5 becomes the bytes 128, 64, 0, 128. Plain rectangles blend with
    // straight alpha and keep their colour as given.
    const bool premultiply = texture && premultiplied_;
    const float a = std::clamp(k.a, 0.f, 1.f);
    const SDL_Color color = premultiply
                                ? SDL_Color{byte(k.r * a), byte(k.g * a), byte(k.b * a), byte(a)}
                                : SDL_Color{byte(k.r), byte(k.g), byte(k.b), byte(a)};
    // Clockwise from the top left, with y up. Texture rows run downwards, so max.y of the image
    // gets texture coordinate 0.
    const Vec2 corners[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = toDevice.apply({corners[i].x, corners[i].y, 0.f});
        v[i].position = {p.x, p.y};
        v[i].color = color;
        v[i].tex_coord = {(corners[i].x - imageMin.x) / (imageMax.x - imageMin.x),
                          (imageMax.y - corners[i].y) / (imageMax.y - imageMin.y)};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

// The result is empty both for an empty field and when the renderer cannot give its pixels back,
// so callers test for that.
RasterImage ListDrawer::readBack(const Letterbox& field) const {
    const SDL_Rect rect = rectOf(field);
    RasterImage image(rect.w, rect.h);
    if (image.empty()) return image;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, image.pixels(),
                             image.stride()) != 0)
        return {};
    // The frame is opaque: the clear colour is under everything.
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = image.pixels() + static_cast<size_t>(y) * image.stride();
        for (int x = 0; x < image.width(); ++x)
            row[4 * x + 3] = 255;
    }
    image.markDirty();
    return image;
}

}  // namespace tn
