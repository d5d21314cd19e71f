#pragma once
// An interface text: a string drawn in the element's rectangle with a size in canvas units, a
// colour and an alignment; with `richText` its markup tags style the runs (see rich_text.h).
// Data: {"type": "Text", "text": "Level <b>3</b>", "fontSize": 32, "color": "#ffffff",
//        "alignment": "Center", "richText": true}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace tn {

// Where the text sits in its rectangle, in reading order: the top row, the middle row, the
// bottom row, each from left to right.
enum class TextPlacement {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
EnumNames<TextPlacement> enumNames(const TextPlacement*);

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24.f;
    TextPlacement alignment = TextPlacement::Center;
    bool richText = true;

    static void describe(ClassBuilder<Text>& c);

    // The runs as drawn, sizes in canvas units, colours before the canvas groups' alpha. Parsed
    // again only when the text, its size, its colour or richText changed since the last call.
    const std::vector<TextRun>& runs() const;
    void collect(RenderContext& ctx) const override;

private:
    // What the runs were made from.
    struct Parsed {
        std::string text;
        float fontSize = 0.f;
        Color color;
        bool richText = false;
    };
    bool parsedStillHolds() const;

    mutable std::shared_ptr<std::vector<TextRun>> runs_;  // shared with the lists that draw it
    mutable Parsed parsed_;
    mutable RichTextParser parser_;
};

}  // namespace tn
