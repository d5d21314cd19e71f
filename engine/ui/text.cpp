#include "engine/ui/text.h"

#include "engine/core/field_codec.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rich_text.h"

namespace tn {

namespace {

struct AnchorName {
    const char* name;
    TextAnchor anchor;
    TextAlign align;
    TextVAlign valign;
};

constexpr AnchorName kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft, TextAlign::Left, TextVAlign::Top},
    {"UpperCenter", TextAnchor::UpperCenter, TextAlign::Center, TextVAlign::Top},
    {"UpperRight", TextAnchor::UpperRight, TextAlign::Right, TextVAlign::Top},
    {"MiddleLeft", TextAnchor::MiddleLeft, TextAlign::Left, TextVAlign::Middle},
    {"MiddleCenter", TextAnchor::MiddleCenter, TextAlign::Center, TextVAlign::Middle},
    {"MiddleRight", TextAnchor::MiddleRight, TextAlign::Right, TextVAlign::Middle},
    {"LowerLeft", TextAnchor::LowerLeft, TextAlign::Left, TextVAlign::Bottom},
    {"LowerCenter", TextAnchor::LowerCenter, TextAlign::Center, TextVAlign::Bottom},
    {"LowerRight", TextAnchor::LowerRight, TextAlign::Right, TextVAlign::Bottom},
};

const AnchorName& entry(TextAnchor a) {
    for (const AnchorName& e : kAnchors)
        if (e.anchor == a) return e;
    return kAnchors[4];
}

}  // namespace

bool parseEnum(std::string_view s, TextAnchor& out) {
    for (const AnchorName& e : kAnchors)
        if (s == e.name) return out = e.anchor, true;
    return false;
}

const char* enumTypeName(const TextAnchor*) {
    return "text alignment (UpperLeft … LowerRight)";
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
    if (!isActiveAndEnabled()) return;
    DrawItem item = baseItem(ctx);
    item.kind = DrawItem::Kind::Text;
    item.runs = runs();
    if (item.runs.empty()) return;
    // Runs are drawn in their own colours, the groups' alpha applied, sizes in screen pixels.
    const float groupAlpha = CanvasGroup::alphaAt(object());
    const float pixels = item.transform.lossyScale().y;
    for (TextRun& r : item.runs) {
        r.color.a *= groupAlpha;
        r.size *= pixels;
    }
    const AnchorName& a = entry(alignment);
    item.align = a.align;
    item.valign = a.valign;
    ctx.list.add(std::move(item));
}

}  // namespace tn
