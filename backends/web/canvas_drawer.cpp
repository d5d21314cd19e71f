/*
 * Turns a render list into canvas commands and sends the page only what has to be drawn again. For
 * each visible item, draw() finds or rasterises an image, builds a command and reports its bounds
 * to the damage tracker, whose verdict then picks a whole frame, some regions or no drawing.
 * Images live in entries_ by key, while recent_ and drawing_ point into that map to spare steady
 * frames the key lookup. Eviction runs after drawing and before the frame number moves on, so that
 * the images just used carry the current number.
 */
#include "backends/web/canvas_drawer.h"

#include <algorithm>
#include <cmath>

#include "backends/web/picture_json.h"
#include "engine/render/image_cache_eviction.h"
#include "engine/render/raster_sizes.h"

namespace tn {
namespace {

// Room around a text's ink for anti-aliasing, in pixels.
constexpr float kTextPad = 2.f;
constexpr int kMaxTextSide = 8192;

// The matrix goes over column by column, in the order the canvas's own transform takes it: a and b
// are where the item's x axis lands, c and d its y axis, e and f the shift.
CanvasCommand commandFor(const DrawItem& item, const Affine& toDevice, const Affine& view) {
    CanvasCommand c;
    c.a = toDevice.m00;
    c.b = toDevice.m10;
    c.c = toDevice.m01;
    c.d = toDevice.m11;
    c.e = toDevice.tx;
    c.f = toDevice.ty;
    c.red = std::clamp(item.color.r, 0.f, 1.f);
    c.green = std::clamp(item.color.g, 0.f, 1.f);
    c.blue = std::clamp(item.color.b, 0.f, 1.f);
    c.alpha = std::clamp(item.color.a, 0.f, 1.f);
    // The clip is in game pixels, so it goes through the view alone and not the item's transform.
    // The view turns y over, so the corners are sorted again after it. An unclipped item keeps the
    // default clipX1 of -1, below clipX0, which means no clip.
    if (item.clipped) {
        // The clip's edges on whole device pixels, as the desktop draws them.
        const Vec3 p = view.apply({item.clipMin.x, item.clipMin.y, 0.f});
        const Vec3 q = view.apply({item.clipMax.x, item.clipMax.y, 0.f});
        c.clipX0 = std::round(std::min(p.x, q.x));
        c.clipX1 = std::round(std::max(p.x, q.x));
        c.clipY0 = std::round(std::min(p.y, q.y));
        c.clipY1 = std::round(std::max(p.y, q.y));
    }
    c.fill = item.kind == DrawItem::Kind::Text ? 1.f : std::clamp(item.fillAmount, 0.f, 1.f);
    c.boxWidth = item.size.x;
    c.boxHeight = item.size.y;
    return c;
}

}  // namespace

CanvasDrawer::CanvasDrawer(CanvasPort& port, size_t budgetBytes)
    : port_(port), budget_(budgetBytes), damage_(DamageTracker::Clipping::Canvas2D) {}

// Gives every image back to the port, which therefore has to outlive the drawer.
CanvasDrawer::~CanvasDrawer() {
    for (const auto& [key, entry] : entries_)
        port_.dropImage(entry.id);
}

void CanvasDrawer::draw(const RenderList& list, int canvasWidth, int canvasHeight) {
    commands_.clear();
    const ScreenSize game{list.width, list.height};
    const Letterbox box = fitLetterbox(canvasWidth, canvasHeight, game);
    // The field lies on whole pixels already.
    const PixelRect field{static_cast<int>(std::lround(box.x)),
                          static_cast<int>(std::lround(box.y)),
                          static_cast<int>(std::lround(box.x + box.width)),
                          static_cast<int>(std::lround(box.y + box.height))};
    damage_.beginFrame(canvasWidth, canvasHeight, field, list.clearColor);
    // With no field there are no commands, but the frame still runs through finish() and the
    // eviction below.
    if (box.width > 0.f) {
        const Affine view = box.gameToDevice(game);
        for (const DrawItem& item : list.items()) {
            if (item.color.a <= 0.f) continue;
            const Affine toDevice = view * item.transform;
            // A transform that flattens the item to a line or a point covers no pixels.
            if (std::fabs(toDevice.determinant()) < 1e-12f) continue;
            CanvasCommand command = commandFor(item, toDevice, view);
            Vec2 min = item.size * -0.5f, max = item.size * 0.5f;
            if (item.kind != DrawItem::Kind::Rect) {
                const Entry* image = imageFor(item, toDevice);
                // Leaves before damage_.add(), so an item without an image counts neither as drawn
                // nor as a change.
                if (!image) continue;
                command.image = image->id;
                command.minX = image->min.x;
                command.minY = image->min.y;
                command.maxX = image->max.x;
                command.maxY = image->max.y;
                min = image->min;
                max = image->max;
            }
            // A partly filled item touches only its filled part: a box 100 wide at fill 0.25 ends
            // at -50 + 25 = -25 instead of 50. Text is left out because its ink may reach past its
            // box.
            if (item.kind != DrawItem::Kind::Text)
                max.x = std::min(max.x, -0.5f * item.size.x + command.fill * item.size.x);
            const PixelRect clip{static_cast<int>(command.clipX0), static_cast<int>(command.clipY0),
                                 static_cast<int>(command.clipX1),
                                 static_cast<int>(command.clipY1)};
            const PixelRect bounds =
                damage_.add(item, toDevice, min, max, item.clipped ? &clip : nullptr);
            command.boundsX0 = static_cast<float>(bounds.x0);
            command.boundsY0 = static_cast<float>(bounds.y0);
            command.boundsX1 = static_cast<float>(bounds.x1);
            command.boundsY1 = static_cast<float>(bounds.y1);
            commands_.push_back(command);
        }
    }
    // Needs every item added first, since an item that has gone since the last frame is a change
    // too.
    const Damage& damage = damage_.finish();
    pixelsDrawn_ = damage.pixels;
    if (damage.full) {
        port_.drawFrame(commands_, list.clearColor, box.x, box.y, box.width, box.height);
    } else if (!damage.nothing()) {
        changed_.clear();
        // Filtering keeps the list order, so overlapping items still cover each other properly
        // inside a region.
        for (const CanvasCommand& c : commands_)
            if (damage.meets({static_cast<int>(c.boundsX0), static_cast<int>(c.boundsY0),
                              static_cast<int>(c.boundsX1), static_cast<int>(c.boundsY1)}))
                changed_.push_back(c);
        port_.drawRegions(changed_, list.clearColor, box.x, box.y, box.width, box.height,
                          damage.regions);
    }
    dropUnused();
    // This frame's images become the ones the next frame compares with, place by place. The
    // pointers stay good because an unordered_map doesn't move its elements when it grows.
    std::swap(recent_, drawing_);
    drawing_.clear();
    ++frame_;
}

const CanvasDrawer::Entry* CanvasDrawer::imageFor(const DrawItem& item, const Affine& toDevice) {
    if (item.kind == DrawItem::Kind::Picture)
        return item.picture ? pictureImage(item, toDevice) : nullptr;
    if (item.kind == DrawItem::Kind::Text) return textImage(item, toDevice);
    return nullptr;
}

const CanvasDrawer::Entry* CanvasDrawer::pictureImage(const DrawItem& item,
                                                      const Affine& toDevice) {
    int w = 0, h = 0;
    pictureDevicePixels(item, toDevice, w, h);
    if (w == 0) return nullptr;
    // The record is added before the lookup because inItsPlace() takes its position from the
    // newest one. Pictures of no size returned above and take no place.
    Recent& recent = drawing_.emplace_back();
    recent.what = item.picture.get();
    recent.width = w;
    recent.height = h;
    if (const Recent* before = inItsPlace();
        before && before->what == recent.what && before->width == w && before->height == h)
        return reuse(recent, *before);
    key_.clear();
    appendPictureImageKey(item, w, h, key_);
    if (const auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastFrame = frame_;
        return recent.entry = &it->second;
    }
    // Reached only when the key is new. The entry holds the picture, so its address can't pass to
    // another picture while the cache or a record still compares by it.
    Entry entry;
    entry.id = nextId_;
    entry.min = item.size * -0.5f;
    entry.max = item.size * 0.5f;
    entry.picture = item.picture;
    port_.rasterizePicture(entry.id, pictureJson(*item.picture), w, h);
    return recent.entry = store(std::move(entry), w, h);
}

// Call only after adding to drawing_: with an empty list, size() - 1 would wrap around. A place
// whose text came to nothing has no entry and counts as no match.
const CanvasDrawer::Recent* CanvasDrawer::inItsPlace() const {
    const size_t place = drawing_.size() - 1;
    return place < recent_.size() && recent_[place].entry ? &recent_[place] : nullptr;
}

const CanvasDrawer::Entry* CanvasDrawer::reuse(Recent& recent, const Recent& before) {
    recent.entry = before.entry;
    // Without this stamp an image reused every frame would look unused to the eviction.
    recent.entry->lastFrame = frame_;
    return recent.entry;
}

const CanvasDrawer::Entry* CanvasDrawer::textImage(const DrawItem& item, const Affine& toDevice) {
    const float s = textPixelsPerUnit(toDevice);
    // Written as a negation so that a NaN scale is turned away as well.
    if (!(s > 0.f) || item.runs.empty()) return nullptr;
    Recent& recent = drawing_.emplace_back();
    recent.what = &item.runs.list();
    recent.runs = item.runs;
    recent.scale = s;
    recent.box = item.size;
    recent.align = item.align;
    recent.valign = item.valign;
    if (const Recent* before = inItsPlace();
        before && before->what == recent.what && before->scale == s && before->box == item.size &&
        before->align == item.align && before->valign == item.valign)
        return reuse(recent, *before);
    key_.clear();
    appendTextImageKey(item, s, key_);
    if (const auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastFrame = frame_;
        return recent.entry = &it->second;
    }
    const TextBlock block = layOutText(item.runs.list(), item.size.x * s, item.size.y * s,
                                       item.align, item.valign, s, port_.measurer());
    // The record stays without an entry, so the next frame lays this text out again.
    if (block.empty()) return nullptr;
    // Rounded outwards so the padding is never cut: ink from 3.4 to 50.2 gives 1 to 53, an image
    // 52 pixels wide.
    const float x0 = std::floor(block.left - kTextPad), x1 = std::ceil(block.right + kTextPad);
    const float y0 = std::floor(block.top - kTextPad), y1 = std::ceil(block.bottom + kTextPad);
    CanvasText text;
    // A longer text is cut at the right or bottom; the rectangle below is worked out from the
    // clamped size, so what remains isn't stretched.
    text.width = std::clamp(static_cast<int>(x1 - x0), 0, kMaxTextSide);
    text.height = std::clamp(static_cast<int>(y1 - y0), 0, kMaxTextSide);
    if (text.width == 0 || text.height == 0) return nullptr;
    for (const PlacedText& p : block.pieces) {
        const TextRun& run = item.runs[p.run];
        text.pieces.push_back({p.text,
                               {std::max(run.size * s, 0.01f), run.bold, run.italic},
                               run.color,
                               p.x - x0,
                               p.baseline - y0});
    }
    Entry entry;
    entry.id = nextId_;
    // Image pixels (y down from the box's top-left corner) to item units (centred, y up).
    const Vec2 box = item.size;
    const float w = static_cast<float>(text.width), h = static_cast<float>(text.height);
    // With s = 2, a box of 100 by 40, x0 = y0 = -2 and h = 84, the left edge is -1 - 50 = -51, the
    // top 20 + 1 = 21 and the bottom 20 - 41 = -21.
    entry.min = {x0 / s - 0.5f * box.x, 0.5f * box.y - (y0 + h) / s};
    entry.max = {(x0 + w) / s - 0.5f * box.x, 0.5f * box.y - y0 / s};
    port_.rasterizeText(entry.id, text);
    return recent.entry = store(std::move(entry), text.width, text.height);
}

// Expects key_ to hold the key that was just missed, so nothing may rewrite it between the lookup
// and this call. As the key is new, no older entry is replaced and bytes_ only has to grow. Sizes
// are widened before multiplying, at four bytes a pixel.
CanvasDrawer::Entry* CanvasDrawer::store(Entry entry, int width, int height) {
    ++nextId_;
    ++rasterised_;
    entry.bytes = size_t(width) * size_t(height) * 4;
    entry.lastFrame = frame_;
    bytes_ += entry.bytes;
    return &entries_.insert_or_assign(key_, std::move(entry)).first->second;
}

// Runs while frame_ is still the frame just drawn: recent_ will hold bare pointers to its entries,
// and dropping one would leave them dangling.
void CanvasDrawer::dropUnused() {
    dropLeastRecentlyUsed(
        entries_, bytes_, budget_, frame_, [](const Entry& entry) { return entry.bytes; },
        [this](const Entry& entry) { port_.dropImage(entry.id); });
}

}  // namespace tn
