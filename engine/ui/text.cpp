#include "engine/ui/text.h"

#include "engine/core/field_codec.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rich_text.h"

namespace tn {

namespace {
constexpr EnumName<TextPlacement> kPlacementNames[] = {
    {"TopLeft", TextPlacement::TopLeft},         {"Top", TextPlacement::Top},
    {"TopRight", TextPlacement::TopRight},       {"Left", TextPlacement::Left},
    {"Center", TextPlacement::Center},           {"Right", TextPlacement::Right},
    {"BottomLeft", TextPlacement::BottomLeft},   {"Bottom", TextPlacement::Bottom},
    {"BottomRight", TextPlacement::BottomRight},
};
}  // namespace

EnumNames<TextPlacement> enumNames(const TextPlacement*) {
    return {"text placement", kPlacementNames};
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
    // The placements run row by row, top to bottom, each row left to right.
    const int placement = static_cast<int>(alignment);
    item.align = static_cast<TextAlign>(placement % 3);
    item.valign = static_cast<TextVAlign>(placement / 3);
    ctx.list.add(std::move(item));
}

}  // namespace tn
