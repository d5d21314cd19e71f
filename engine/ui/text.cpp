#include "engine/ui/text.h"

#include "engine/core/field_codec.h"
#include "engine/ui/canvas_group.h"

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

bool Text::parsedStillHolds() const {
    return runs_ && parsed_.text == text && parsed_.fontSize == fontSize &&
           parsed_.color == color && parsed_.richText == richText;
}

const std::vector<TextRun>& Text::runs() const {
    if (parsedStillHolds()) return *runs_;
    // A list drawn earlier may still hold the old runs: those stay as they were drawn.
    if (!runs_ || runs_.use_count() > 1) runs_ = std::make_shared<std::vector<TextRun>>();
    TextRun base;
    base.color = color;
    base.size = fontSize;
    if (richText) {
        parser_.parse(text, base, *runs_);
    } else if (text.empty()) {
        runs_->clear();
    } else {
        runs_->resize(1);
        TextRun& run = runs_->front();
        run.text.assign(text);
        run.color = base.color;
        run.size = base.size;
        run.bold = run.italic = false;
    }
    parsed_.text.assign(text);
    parsed_.fontSize = fontSize;
    parsed_.color = color;
    parsed_.richText = richText;
    return *runs_;
}

void Text::collect(RenderContext& ctx) const {
    if (!enabledInScene()) return;
    DrawItem item = baseItem(ctx);
    item.kind = DrawItem::Kind::Text;
    if (runs().empty()) return;
    item.runs = TextRuns(runs_);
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
