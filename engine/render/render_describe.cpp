/*
 * Formats draw items as text by mapping each box through its transform and joining the result with
 * the source, layer and style. The list overload calls the item overload for each entry and
 * prefixes its index, in the order the list holds at that moment, so the list should be sorted
 * first if the dump is to show draw order.
 */
#include "engine/render/render_describe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/render/sorting_layers.h"

namespace tn {
namespace {

const char* kindName(DrawItem::Kind k) {
    switch (k) {
        case DrawItem::Kind::Picture:
            return "picture";
        case DrawItem::Kind::Rect:
            return "rect";
        case DrawItem::Kind::Text:
            return "text";
    }
    return "?";
}

std::string sourceName(const DrawItem& item) {
    // The weak reference is tried first because the raw pointer may outlive its object; a
    // successful lock also keeps the object alive while its path is read.
    if (const auto alive = item.sourceRef.lock()) return alive->path();
    if (!item.source) return "-";
    // Never filled by a render system (an item built by hand): trust the pointer.
    if (item.sourceRef.owner_before(std::weak_ptr<const SceneObject>{}) ||
        std::weak_ptr<const SceneObject>{}.owner_before(item.sourceRef))
        return "(gone)";
    return item.source->path();
}

std::string layerName(int rank, const SortingLayers* layers) {
    // Without a layer list, or with a rank outside it, the number is printed instead, so rank 7
    // among three layers reads "#7".
    if (layers && rank >= 0 && rank < static_cast<int>(layers->names().size()))
        return layers->names()[static_cast<size_t>(rank)];
    return "#" + std::to_string(rank);
}

}  // namespace

std::string describe(const DrawItem& item, const SortingLayers* layers) {
    const float hx = 0.5f * item.size.x, hy = 0.5f * item.size.y;
    // All four corners are needed because the transform may turn or mirror the box: a 100 by 50
    // box turned a quarter about (200, 100) spans 175 to 225 across and 50 to 150 up.
    const Vec3 corners[4] = {item.transform.apply({-hx, -hy, 0}),
                             item.transform.apply({hx, -hy, 0}), item.transform.apply({hx, hy, 0}),
                             item.transform.apply({-hx, hy, 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    char head[160];
    // lround yields integers, so a coordinate such as -0.2 prints as 0 and never as "-0".
    std::snprintf(head, sizeof head, " s%d %s o%d [%ld,%ld %ld,%ld] a%.2f ",
                  static_cast<int>(item.key.space), layerName(item.key.layerRank, layers).c_str(),
                  static_cast<int>(item.key.order), std::lround(x0), std::lround(y0),
                  std::lround(x1), std::lround(y1), static_cast<double>(item.color.a));
    std::string line = std::string(kindName(item.kind)) + " " + sourceName(item) + head;
    if (item.kind == DrawItem::Kind::Text) {
        std::string text, sizes;
        for (const TextRun& r : item.runs) {
            text += r.text;
            char size[32];
            // The slash is written only once a size is present, so runs of 24 and 32 give "24/32".
            std::snprintf(size, sizeof size, "%s%g", sizes.empty() ? "" : "/",
                          static_cast<double>(r.size));
            sizes += size;
        }
        line += "\"" + text + "\" size=" + sizes;
    } else {
        line += "pic=" + (item.picture ? item.picture->path : std::string("-"));
        if (item.fillAmount < 1.f) {
            char fill[32];
            std::snprintf(fill, sizeof fill, " fill=%.2f", static_cast<double>(item.fillAmount));
            line += fill;
        }
    }
    return line;
}

std::string describe(const RenderList& list, const SortingLayers* layers) {
    std::string out;
    for (size_t i = 0; i < list.items().size(); ++i)
        out += std::to_string(i) + " " + describe(list.items()[i], layers) + "\n";
    return out;
}

}  // namespace tn
