#include "engine/ui/text.h"

#include "engine/core/field_codec.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rich_text.h"

namespace tn {

namespace {

struct PlacementName {
    const char* name;
    TextPlacement placement;
    TextAlign align;
    TextVAlign valign;
};

constexpr PlacementName kPlacements[] = {
    {"TopLeft", TextPlacement::TopLeft, TextAlign::Left, TextVAlign::Top},
    {"Top", TextPlacement::Top, TextAlign::Center, TextVAlign::Top},
    {"TopRight", TextPlacement::TopRight, TextAlign::Right, TextVAlign::Top},
    {"Left", TextPlacement::Left, TextAlign::Left, TextVAlign::Middle},
    {"Center", TextPlacement::Center, TextAlign::Center, TextVAlign::Middle},
    {"Right", TextPlacement::Right, TextAlign::Right, TextVAlign::Middle},
    {"BottomLeft", TextPlacement::BottomLeft, TextAlign::Left, TextVAlign::Bottom},
    {"Bottom", TextPlacement::Bottom, TextAlign::Center, TextVAlign::Bottom},
    {"BottomRight", TextPlacement::BottomRight, TextAlign::Right, TextVAlign::Bottom},
};

const PlacementName& entry(TextPlacement a) {
    for (const PlacementName& e : kPlacements)
        if (e.placement == a) return e;
    return kPlacements[4];
}

}  // namespace

bool parseEnum(std::string_view s, TextPlacement& out) {
    for (const PlacementName& e : kPlacements)
        if (s == e.name) return out = e.placement, true;
    return false;
}

const char* enumTypeName(const TextPlacement*) {
    return "text placement (TopLeft … BottomRight)";
}

void Text::describe(ClassBuilder<Text>& c) {
    describeGraphic(c);
    c.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText);
}

std::vector<TextRun> Text::runs() const {
    TextRun base;
    base.color = color;
    base.size = fontSize;
    if (richText) return parseRichText(text, base);
    if (text.empty()) return {};
    base.text = text;
    return {base};
}

void Text::collect(RenderContext& ctx) const {
    if (!enabledInScene()) return;
    DrawItem item = baseItem(ctx);
    item.kind = DrawItem::Kind::Text;
    item.runs = runs();
    if (item.runs.empty()) return;
    // Runs keep their own colours and sizes in canvas units, the item's units: the transform
    // carries the canvas scale, and the item's colour only the canvas groups' alpha.
    item.color = {1.f, 1.f, 1.f, CanvasGroup::alphaAt(object())};
    const PlacementName& a = entry(alignment);
    item.align = a.align;
    item.valign = a.valign;
    ctx.list.add(std::move(item));
}

}  // namespace tn
