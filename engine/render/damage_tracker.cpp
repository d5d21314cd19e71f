/*
 * Works out which device pixels differ from the previous frame, so that a drawer can repaint just
 * those. A frame runs as beginFrame, one add for each item in drawing order, then finish, which
 * pairs the new list with the old one, picks the items that can stay and gathers the rectangles of
 * the rest into a few merged regions. The two lists swap at the end of finish, so the list just
 * gathered is what the next frame is compared with. A pending full redraw stays set until finish
 * uses it, and skips the comparison.
 */
#include "engine/render/damage_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace tn {
namespace {

// Changed parts covering more than this share of the field are drawn as a whole frame.
constexpr int64_t kFullShareNumerator = 2, kFullShareDenominator = 3;

// Casting a float beyond the int range is undefined, so values are held to one billion either way.
// The negated test also catches NaN, which comes out as minus one billion.
int floorToInt(float v) {
    if (!(v > -1e9f)) return -1000000000;
    if (!(v < 1e9f)) return 1000000000;
    return static_cast<int>(std::floor(v));
}

int ceilToInt(float v) {
    if (!(v > -1e9f)) return -1000000000;
    if (!(v < 1e9f)) return 1000000000;
    return static_cast<int>(std::ceil(v));
}

bool sameRuns(const TextRuns& a, const TextRuns& b) {
    if (&a.list() == &b.list()) return true;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const TextRun& x = a[i];
        const TextRun& y = b[i];
        if (x.text != y.text || x.color != y.color || x.size != y.size || x.bold != y.bold ||
            x.italic != y.italic)
            return false;
    }
    return true;
}

// Compares the coefficients that place x and y; the depth part is left out because it moves no
// pixels.
bool sameAffine(const Affine& a, const Affine& b) {
    return a.m00 == b.m00 && a.m01 == b.m01 && a.m10 == b.m10 && a.m11 == b.m11 && a.tx == b.tx &&
           a.ty == b.ty;
}

}  // namespace

bool PixelRect::meets(const PixelRect& o) const {
    // The emptiness checks are needed: a rectangle of zero width lying inside another would still
    // pass the four comparisons.
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                std::min(a.y1, b.y1)};
    // Empty results all become the same zero rectangle, so the bounds of two items that are out of
    // view compare equal wherever they lie.
    if (r.empty()) return {};
    return r;
}

PixelRect devicePixelsOf(const Affine& toDevice, Vec2 min, Vec2 max, int margin) {
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    for (const Vec2& c : corners) {
        const Vec3 p = toDevice.apply({c.x, c.y, 0.f});
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (!(x0 <= x1) || !(y0 <= y1)) return {};  // NaN: no pixels known
    const float m = static_cast<float>(margin);
    // With a margin of 2, corners from 10.3 to 20.2 give 8 to 23.
    return {floorToInt(x0 - m), floorToInt(y0 - m), ceilToInt(x1 + m), ceilToInt(y1 + m)};
}

bool Damage::meets(const PixelRect& bounds) const {
    if (full) return !bounds.empty();
    for (const PixelRect& r : regions)
        if (r.meets(bounds)) return true;
    return false;
}

void DamageTracker::beginFrame(int surfaceWidth, int surfaceHeight, const PixelRect& field,
                               Color clear) {
    // The flag is only raised here, not lowered, so an earlier call to redrawAll still counts for
    // this frame.
    if (surfaceWidth != width_ || surfaceHeight != height_ || !(field == field_) ||
        !(clear == clear_))
        redrawAll_ = true;
    width_ = surfaceWidth;
    height_ = surfaceHeight;
    field_ = field;
    clear_ = clear;
    now_.clear();
}

PixelRect DamageTracker::add(const DrawItem& item, const Affine& toDevice, Vec2 min, Vec2 max,
                             const PixelRect* clip) {
    Drawn d;
    d.source = item.source;
    // Only the item just before is looked at, so sources A, A, B, A get occurrences 0, 1, 0, 0.
    // Items without a source get 0.
    d.occurrence = !now_.empty() && now_.back().source == item.source && item.source
                       ? now_.back().occurrence + 1
                       : 0;
    // Both rectangles are cut to the field; extent ignores the item's clip, because
    // fitRegionsToTheCanvas needs the item's whole reach.
    d.extent = intersect(devicePixelsOf(toDevice, min, max, kMargin), field_);
    d.bounds = clip ? intersect(d.extent, *clip) : d.extent;
    d.turned = toDevice.m01 != 0.f || toDevice.m10 != 0.f;
    d.kind = item.kind;
    d.transform = item.transform;
    d.size = item.size;
    d.color = item.color;
    d.picture = item.picture;
    d.fillAmount = item.fillAmount;
    d.runs = item.runs;
    d.align = item.align;
    d.valign = item.valign;
    d.clipped = clip != nullptr;
    if (clip) d.clip = *clip;
    const PixelRect bounds = d.bounds;
    now_.push_back(std::move(d));
    return bounds;
}

bool DamageTracker::looksAlike(const Drawn& a, const Drawn& b) {
    return a.kind == b.kind && a.bounds == b.bounds && sameAffine(a.transform, b.transform) &&
           a.size == b.size && a.color == b.color && a.picture == b.picture &&
           a.fillAmount == b.fillAmount && a.align == b.align && a.valign == b.valign &&
           a.clipped == b.clipped && a.clip == b.clip &&
           (a.kind != DrawItem::Kind::Text || sameRuns(a.runs, b.runs));
}

void DamageTracker::pairWithLastFrame() {
    partner_.assign(now_.size(), -1);
    bool inStep = now_.size() == last_.size();
    // The usual steady frame has the same items in the same order, so each pairs with its own
    // index and the sorting below is skipped.
    for (size_t i = 0; inStep && i < now_.size(); ++i)
        inStep = now_[i].source == last_[i].source && now_[i].occurrence == last_[i].occurrence;
    if (inStep) {
        for (size_t i = 0; i < now_.size(); ++i)
            partner_[i] = static_cast<int32_t>(i);
        return;
    }
    // Items came, went or moved in the order: pair them by identity. Equal identities (an
    // object whose items are not side by side) pair in list order.
    const auto fill = [](const std::vector<Drawn>& items, std::vector<Identity>& ids) {
        ids.clear();
        for (size_t i = 0; i < items.size(); ++i)
            ids.push_back({reinterpret_cast<uintptr_t>(items[i].source), items[i].occurrence,
                           static_cast<uint32_t>(i)});
        std::sort(ids.begin(), ids.end(), [](const Identity& a, const Identity& b) {
            return std::tie(a.source, a.occurrence, a.index) <
                   std::tie(b.source, b.occurrence, b.index);
        });
    };
    fill(last_, lastIds_);
    fill(now_, nowIds_);
    // Leaves out the index, so equal identities count as a match in the walk below. Each match
    // advances both lists, so an old item gets at most one partner.
    const auto before = [](const Identity& a, const Identity& b) {
        return std::tie(a.source, a.occurrence) < std::tie(b.source, b.occurrence);
    };
    size_t i = 0, j = 0;
    while (i < lastIds_.size() && j < nowIds_.size()) {
        if (before(lastIds_[i], nowIds_[j])) {
            ++i;
        } else if (before(nowIds_[j], lastIds_[i])) {
            ++j;
        } else {
            partner_[nowIds_[j].index] = static_cast<int32_t>(lastIds_[i].index);
            ++i;
            ++j;
        }
    }
}

void DamageTracker::keepLongestOrderedRun() {
    // Of the items that look as they did, keep the longest run whose order is unchanged (the
    // longest increasing sequence of their old places); the rest changed places with others.
    keptNow_.assign(now_.size(), 0);
    keptLast_.assign(last_.size(), 0);
    tails_.clear();
    previous_.assign(now_.size(), -1);
    for (size_t j = 0; j < now_.size(); ++j) {
        const int32_t old = partner_[j];
        // New or altered items stay unmarked, so finish redraws them.
        if (old < 0 || !looksAlike(now_[j], last_[static_cast<size_t>(old)])) continue;
        // Each entry of tails_ is the item that ends a run of that length with the lowest old
        // place found so far, and previous_ links back along the run. Old places 2, 0, 1 keep the
        // second and third items; the first is redrawn.
        const auto at = std::lower_bound(
            tails_.begin(), tails_.end(), old,
            [this](int32_t tail, int32_t value) { return partner_[tail] < value; });
        if (at != tails_.begin()) previous_[j] = *(at - 1);
        if (at == tails_.end())
            tails_.push_back(static_cast<int32_t>(j));
        else
            *at = static_cast<int32_t>(j);
    }
    for (int32_t j = tails_.empty() ? -1 : tails_.back(); j >= 0; j = previous_[j]) {
        keptNow_[j] = 1;
        keptLast_[partner_[j]] = 1;
    }
}

void DamageTracker::addRegion(PixelRect r) {
    r = intersect(r, field_);
    if (r.empty()) return;
    // A region that meets another, or is nearly inside their common rectangle, joins it.
    for (size_t i = 0; i < damage_.regions.size();) {
        const PixelRect& o = damage_.regions[i];
        const PixelRect both = unite(o, r);
        // Joining is allowed when the common rectangle is at most a quarter larger than the two
        // areas together. Two 10 by 10 squares side by side with a gap of 5 join (250 against
        // 200); with a gap of 6 they stay apart.
        if (o.meets(r) || both.area() * 4 <= (o.area() + r.area()) * 5) {
            r = both;
            damage_.regions.erase(damage_.regions.begin() + static_cast<ptrdiff_t>(i));
            // The grown rectangle may now meet regions already passed, so the scan starts over.
            // This keeps the regions from overlapping.
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.regions.push_back(r);
    if (damage_.regions.size() > kMaxRegions) mergeClosestRegions();
}

void DamageTracker::mergeClosestRegions() {
    std::vector<PixelRect>& rs = damage_.regions;
    size_t a = 0, b = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < rs.size(); ++i)
        for (size_t k = i + 1; k < rs.size(); ++k) {
            // The extra pixels that merging this pair would repaint; the pair with the fewest is
            // merged.
            const int64_t grown = unite(rs[i], rs[k]).area() - rs[i].area() - rs[k].area();
            if (grown < best) {
                best = grown;
                a = i;
                b = k;
            }
        }
    const PixelRect both = unite(rs[a], rs[b]);
    // The later index goes first, since erasing the earlier one would shift it.
    rs.erase(rs.begin() + static_cast<ptrdiff_t>(b));
    rs.erase(rs.begin() + static_cast<ptrdiff_t>(a));
    addRegion(both);
}

// Growing one region can make it meet further items, so passes repeat until one changes nothing.
// This ends because extents lie within the field, which bounds the growth.
void DamageTracker::fitRegionsToTheCanvas() {
    std::vector<PixelRect>& rs = damage_.regions;
    for (bool grown = true; grown;) {
        grown = false;
        for (const Drawn& d : now_) {
            for (size_t i = 0; i < rs.size(); ++i) {
                if (!rs[i].meets(d.bounds)) continue;
                PixelRect fitted = d.turned ? unite(rs[i], d.extent) : rs[i];
                if (d.kind != DrawItem::Kind::Rect) fitted.x0 = std::min(fitted.x0, d.extent.x0);
                if (fitted == rs[i]) continue;
                rs.erase(rs.begin() + static_cast<ptrdiff_t>(i));
                addRegion(fitted);
                grown = true;
                // addRegion may have joined or reordered regions, so the index is no longer
                // meaningful; the next pass looks at this item again.
                break;
            }
        }
    }
}

const Damage& DamageTracker::finish() {
    damage_.regions.clear();
    damage_.full = redrawAll_ || field_.empty();
    if (!damage_.full) {
        pairWithLastFrame();
        keepLongestOrderedRun();
        // An item that moved or changed adds its new rectangle here and its old one below, so what
        // it uncovered is repainted too.
        for (size_t j = 0; j < now_.size(); ++j)
            if (!keptNow_[j]) addRegion(now_[j].bounds);
        for (size_t i = 0; i < last_.size(); ++i)
            if (!keptLast_[i]) addRegion(last_[i].bounds);
        if (clipping_ == Clipping::Canvas2D) fitRegionsToTheCanvas();
        int64_t changed = 0;
        for (const PixelRect& r : damage_.regions)
            changed += r.area();
        // Summing areas counts no pixel twice, as the regions do not overlap. In a field of 90000
        // pixels, 60000 changed ones still give a partial redraw and 60001 a full one.
        damage_.full = changed * kFullShareDenominator > field_.area() * kFullShareNumerator;
        damage_.pixels = changed;
    }
    if (damage_.full) {
        damage_.regions.clear();
        damage_.pixels = int64_t{std::max(width_, 0)} * int64_t{std::max(height_, 0)};
    }
    // An empty field draws nothing the next frame could build on.
    redrawAll_ = field_.empty();
    // The old list's storage is reused by the next frame, where beginFrame clears it.
    std::swap(last_, now_);
    return damage_;
}

}  // namespace tn
