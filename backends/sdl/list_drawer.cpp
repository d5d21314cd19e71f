/*
 * Draws render lists through an SDL renderer, keeping the finished frame in a target texture so
 * that later frames repaint only what changed. draw() places the items, each with an image from
 * cache_ and a texture from textures_ if it needs one, passes their bounds to damage_, then paints
 * the whole output or just the damaged regions. show() copies the kept frame to the output and
 * readBack() reads it into an image. Without a usable target, draw() paints the whole output every
 * time.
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

// Gives source + destination × (1 - source alpha), for colours already multiplied by their alpha:
// 0.5 at half alpha over 0.2 makes 0.5 + 0.1 = 0.6.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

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
            // Divides with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is
            // handled apart, as it would divide by zero.
            const auto un = [a](uint32_t c) {
                return a == 0 ? 0u : std::min<uint32_t>(255u, (c * 255u + a / 2u) / a);
            };
            p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) |
                un(p & 0xff);
            std::memcpy(out.data() + (static_cast<size_t>(y) * image.width() + x) * 4, &p, 4);
        }
    }
    return out;
}

// The field in whole pixels (it lies on them already).
PixelRect pixelsOf(const Letterbox& box) {
    const int x = static_cast<int>(std::lround(box.x)), y = static_cast<int>(std::lround(box.y));
    return {x, y, x + static_cast<int>(std::lround(box.width)),
            y + static_cast<int>(std::lround(box.height))};
}

SDL_Rect sdlRect(const PixelRect& r) {
    return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
}

// The item's clip rectangle on whole device pixels.
PixelRect clipPixels(const DrawItem& item, const Affine& view) {
    const Vec3 a = view.apply({item.clipMin.x, item.clipMin.y, 0.f});
    const Vec3 b = view.apply({item.clipMax.x, item.clipMax.y, 0.f});
    const auto whole = [](float v) { return static_cast<int>(std::lround(v)); };
    return {whole(std::min(a.x, b.x)), whole(std::min(a.y, b.y)), whole(std::max(a.x, b.x)),
            whole(std::max(a.y, b.y))};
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

// The renderer is not destroyed here and has to outlive the drawer, whose textures belong to it.
// The drop callback holds this, so the drawer must stay at one address.
ListDrawer::ListDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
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
    if (frame_) SDL_DestroyTexture(frame_);
}

// Uploads an image once per id; later calls return the same texture, so changed pixels need a new
// id. Null when SDL can't create one: place() then skips the item, and the next frame that places
// it tries again.
SDL_Texture* ListDrawer::textureFor(const CachedImage& cached) {
    if (const auto it = textures_.find(cached.id); it != textures_.end()) return it->second;
    const RasterImage& image = cached.image;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          image.width(), image.height());
    if (!texture) return nullptr;
    // The first texture shows whether the renderer takes the custom blend mode. The answer is kept
    // for all later ones, because drawItem() picks its vertex colours by the same flag.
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

// Gives the target texture at the output's size, or null. A failed creation sets noTargets_, so it
// is not tried again.
SDL_Texture* ListDrawer::keptFrame(int width, int height) {
    if (noTargets_ || width <= 0 || height <= 0) return nullptr;
    if (frame_ && frameWidth_ == width && frameHeight_ == height) return frame_;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    if (!frame_) {
        noTargets_ = true;
        return nullptr;
    }
    // Without blending, show() copies the frame as it is, whatever its alpha.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    frameWidth_ = width;
    frameHeight_ = height;
    // A new target's pixels are undefined, so there is nothing to keep.
    damage_.redrawAll();
    return frame_;
}

bool ListDrawer::draw(const RenderList& list, const Letterbox& box) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Texture* kept = keptFrame(w, h);
    if (!kept || SDL_SetRenderTarget(renderer_, kept) != 0) {
        // Drawn straight onto the output, which a present leaves undefined: every frame whole.
        kept = nullptr;
        damage_.redrawAll();
    }
    if (cache_.dropped() != droppedSeen_) damage_.redrawAll();
    const PixelRect field = pixelsOf(box);
    const Affine view = box.gameToDevice({list.width, list.height});
    damage_.beginFrame(w, h, field, list.clearColor);
    placed_.clear();
    Placed placed;
    for (const DrawItem& item : list.items()) {
        if (!place(item, view, field, placed)) continue;
        Vec2 min = placed.imageMin, max = placed.imageMax;
        // The same cut as in drawItem(), so the bounds match the quad: a width of 100 at a fill of
        // 0.3 ends at -50 + 30 = -20.
        if (item.kind != DrawItem::Kind::Text && item.fillAmount < 1.f)
            max.x =
                std::min(max.x, -0.5f * item.size.x + std::max(item.fillAmount, 0.f) * item.size.x);
        placed.bounds = damage_.add(item, placed.toDevice, min, max, &placed.clip);
        placed_.push_back(placed);
    }
    const Damage& damage = damage_.finish();
    const Color c = list.clearColor;
    if (damage.full) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Black covers the whole output first, for the bars outside the field.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Blending is off so that the clear colour replaces the pixels, then on again because SDL
        // draws untextured geometry, here the rects, with the renderer's own blend mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        const SDL_Rect all = sdlRect(field);
        SDL_RenderFillRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const PixelRect output{0, 0, w, h};
        for (const Placed& p : placed_)
            drawItem(p, output);
    } else {
        // Each region is wiped before its items are drawn again in list order, so an item touching
        // two regions isn't blended twice over itself. With no damage the loop doesn't run.
        for (const PixelRect& region : damage.regions) {
            const SDL_Rect r = sdlRect(region);
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (const Placed& p : placed_)
                if (p.bounds.meets(region)) drawItem(p, region);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (kept) SDL_SetRenderTarget(renderer_, nullptr);
    // Ended only after drawing, since a drop destroys a texture that placed_ may still refer to.
    cache_.endFrame();
    droppedSeen_ = cache_.dropped();
    return !damage.nothing();
}

// Does nothing without a kept texture, as draw() has then painted the output itself. Presenting is
// left to the caller.
void ListDrawer::show() {
    if (!frame_ || noTargets_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

bool ListDrawer::place(const DrawItem& item, const Affine& view, const PixelRect& field,
                       Placed& out) {
    if (item.color.a <= 0.f) return false;
    out.item = &item;
    out.toDevice = view * item.transform;
    if (std::fabs(out.toDevice.determinant()) < 1e-12f) return false;
    out.imageMin = item.size * -0.5f;
    out.imageMax = item.size * 0.5f;
    out.texture = nullptr;
    if (item.kind != DrawItem::Kind::Rect) {
        const CachedImage* cached = cache_.imageFor(item, out.toDevice);
        if (!cached) return false;
        out.texture = textureFor(*cached);
        if (!out.texture) return false;
        out.imageMin = cached->min;
        out.imageMax = cached->max;
    }
    // The clip stays inside the field, so no item reaches the bars. An item with nothing left of
    // it is skipped.
    out.clip = item.clipped ? intersect(clipPixels(item, view), field) : field;
    return !out.clip.empty();
}

void ListDrawer::drawItem(const Placed& placed, const PixelRect& region) {
    const DrawItem& item = *placed.item;
    // The quad in the item's units, with the image's rectangle and texture coordinates.
    const Vec2 imageMin = placed.imageMin, imageMax = placed.imageMax;
    Vec2 min = imageMin, max = imageMax;
    if (item.kind != DrawItem::Kind::Text && item.fillAmount < 1.f)
        max.x = std::min(max.x, -0.5f * item.size.x + std::max(item.fillAmount, 0.f) * item.size.x);
    if (max.x <= min.x) return;

    // The whole output is passed as the region in a full redraw, which leaves the item's own clip
    // as it is.
    const PixelRect clip = intersect(placed.clip, region);
    if (clip.empty()) return;
    const SDL_Rect r = sdlRect(clip);
    SDL_RenderSetClipRect(renderer_, &r);

    SDL_Texture* texture = placed.texture;
    const Color k = item.color;
    const bool premultiply = texture && premultiplied_;
    const float a = std::clamp(k.a, 0.f, 1.f);
    // Premultiplied textures need premultiplied vertex colours: red 1 at alpha 0.5 becomes 128, 0,
    // 0, 128. Rects stay straight, as the renderer's blend mode multiplies by alpha itself.
    const SDL_Color color = premultiply
                                ? SDL_Color{byte(k.r * a), byte(k.g * a), byte(k.b * a), byte(a)}
                                : SDL_Color{byte(k.r), byte(k.g), byte(k.b), byte(a)};
    const Vec2 corners[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = placed.toDevice.apply({corners[i].x, corners[i].y, 0.f});
        v[i].position = {p.x, p.y};
        v[i].color = color;
        // Measured against the whole image, so a fill cut shows part of the picture: for an image
        // covering the box, a fill of 0.25 puts the right edge at 0.25. The top is 0, though y
        // points up in the item.
        v[i].tex_coord = {(corners[i].x - imageMin.x) / (imageMax.x - imageMin.x),
                          (imageMax.y - corners[i].y) / (imageMax.y - imageMin.y)};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

RasterImage ListDrawer::readBack(const Letterbox& field) const {
    const SDL_Rect rect = sdlRect(pixelsOf(field));
    RasterImage image(rect.w, rect.h);
    if (image.empty()) return image;
    // Reads the kept frame if it can be made the target, otherwise the output, whose pixels are
    // only defined until they are presented.
    const bool fromKept = frame_ && !noTargets_ && SDL_SetRenderTarget(renderer_, frame_) == 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int read = SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888,
                                          image.pixels(), image.stride());
    // Set back before the result is checked, so a failed read doesn't leave the kept frame as the
    // target.
    if (fromKept) SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) return {};
    // The frame is opaque: the clear colour is under everything.
    for (int y = 0; y < image.height(); ++y) {
        // In little-endian ARGB8888 the alpha is byte 3 of a pixel.
        uint8_t* row = image.pixels() + static_cast<size_t>(y) * image.stride();
        for (int x = 0; x < image.width(); ++x)
            row[4 * x + 3] = 255;
    }
    image.markDirty();
    return image;
}

}  // namespace tn
