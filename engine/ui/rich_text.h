#pragma once
// Rich-text markup of interface texts and the debug log:
//   <color=red>…</color>, <color=#rrggbb>, <color=#rrggbbaa>, <size=30>…</size>, <b>…</b>,
//   <i>…</i>, nested in any depth. A tag that is unknown, malformed or not closed (and a closing
//   tag without its opening one) is shown as plain text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_list.h"

namespace tn {

// Splits the text into runs of one style each, starting from `base`. Adjacent runs of the same
// style are merged; an empty text gives no run.
std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base);

// The same, for a text parsed again whenever it changes: the parser keeps its working buffers
// and writes into `runs` in place, so that a text of the same shape as before (a timer's next
// second) is parsed without touching the heap.
class RichTextParser {
public:
    void parse(std::string_view text, const TextRun& base, std::vector<TextRun>& runs);

    enum class TagKind { B, I, Color, Size };
    struct Token {
        enum class Type { Text, Open, Close } type = Type::Text;
        TagKind tag = TagKind::B;
        std::string_view text;  // the literal text (for a tag: as written), in the parsed text
        Color color;
        float size = 0.f;
        bool matched = false;
    };
    struct Style {
        Color color;
        float size = 0.f;
        bool bold = false;
        bool italic = false;
    };

private:
    void tokenize(std::string_view text);
    void matchTags();

    std::vector<Token> tokens_;
    std::vector<size_t> open_;
    std::vector<Style> styles_;
};

// A colour word of the markup (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey,
// lightblue, lime, magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow,
// orange) or "#rrggbb[aa]".
bool parseMarkupColor(std::string_view s, Color& out);

}  // namespace tn
