/*
 * Parses markup in three passes that share the parser's buffers: the text is cut into literal and
 * tag tokens, closing tags are paired with opening ones, and the tokens are replayed over a stack
 * of styles to write the runs. Tokens are views into the parsed text, so it must stay alive and
 * unchanged until the parse ends, and must not lie in the strings of the output runs. Pairing has
 * to finish before the replay, since a tag without a partner is printed as it was written.
 */
#include "engine/ui/rich_text.h"

#include <cstdlib>
#include <string>

namespace tn {

namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};

// Values are 0xrrggbb without alpha. Names are matched exactly, so "Red" is not found.
constexpr NamedColor kColors[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Both characters must already be known hex digits, as hexDigit gives -1 for others. "80" becomes
// 128 / 255, about 0.502.
float channel(std::string_view s, size_t at) {
    return static_cast<float>(hexDigit(s[at]) * 16 + hexDigit(s[at + 1])) / 255.f;
}

using TagKind = RichTextParser::TagKind;
using Token = RichTextParser::Token;
using Style = RichTextParser::Style;

// strtof needs a terminated string and a view has no terminator, so up to 16 characters are copied
// into a local buffer. The end check refuses trailing characters: "30px" stops after two digits
// and fails. Writing the range test as !(v > 0) also refuses NaN, and the upper limit refuses
// infinity.
bool parseSize(std::string_view s, float& out) {
    if (s.empty() || s.size() > 16) return false;
    char digits[17];
    s.copy(digits, s.size());
    digits[s.size()] = '\0';
    char* end = nullptr;
    const float v = std::strtof(digits, &end);
    if (end != digits + s.size() || !(v > 0.f) || v > 10000.f) return false;
    out = v;
    return true;
}

std::string_view unquote(std::string_view v) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag between '<' and '>', or false when it is not one of ours.
bool parseTag(std::string_view body, Token& t) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    t.type = closing ? Token::Type::Close : Token::Type::Open;
    if (body == "b") return t.tag = TagKind::B, true;
    if (body == "i") return t.tag = TagKind::I, true;
    // Closing tags carry no value, so "/color=red" is not a tag. On false, t may already be partly
    // filled; tokenize then drops it.
    if (closing) {
        if (body == "color") return t.tag = TagKind::Color, true;
        if (body == "size") return t.tag = TagKind::Size, true;
        return false;
    }
    if (body.starts_with("color=")) {
        t.tag = TagKind::Color;
        return parseMarkupColor(unquote(body.substr(6)), t.color);
    }
    if (body.starts_with("size=")) {
        t.tag = TagKind::Size;
        return parseSize(unquote(body.substr(5)), t.size);
    }
    return false;
}

bool sameStyle(const TextRun& run, const Style& style) {
    return run.color == style.color && run.size == style.size && run.bold == style.bold &&
           run.italic == style.italic;
}

}  // namespace

// Leaves `out` untouched when it returns false. "#ff8000" gives 1, 0.502, 0 and alpha 1; two more
// digits set the alpha.
bool parseMarkupColor(std::string_view s, Color& out) {
    if (!s.empty() && s.front() == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        for (size_t k = 1; k < s.size(); ++k)
            if (hexDigit(s[k]) < 0) return false;
        out = {channel(s, 1), channel(s, 3), channel(s, 5), s.size() == 9 ? channel(s, 7) : 1.f};
        return true;
    }
    for (const NamedColor& c : kColors)
        if (s == c.name) {
            out = {((c.rgb >> 16) & 0xff) / 255.f, ((c.rgb >> 8) & 0xff) / 255.f,
                   (c.rgb & 0xff) / 255.f, 1.f};
            return true;
        }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    RichTextParser().parse(text, base, runs);
    return runs;
}

void RichTextParser::tokenize(std::string_view text) {
    tokens_.clear();
    // Literal pieces follow each other in the text until a tag comes between: a text token is
    // one stretch of it.
    auto literal = [&](size_t from, size_t to) {
        if (!tokens_.empty() && tokens_.back().type == Token::Type::Text) {
            std::string_view& t = tokens_.back().text;
            // The new piece starts exactly where the last token ends, so lengthening the view is
            // enough and nothing is copied.
            t = std::string_view(t.data(), t.size() + (to - from));
            return;
        }
        Token t;
        t.text = text.substr(from, to - from);
        tokens_.push_back(t);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            Token t;
            if (close != std::string_view::npos && parseTag(text.substr(i + 1, close - i - 1), t)) {
                t.text = text.substr(i, close - i + 1);
                tokens_.push_back(t);
                i = close + 1;
                continue;
            }
            // Only the '<' is taken as text, not everything up to the '>', so a tag further on is
            // still found. In "a < b <b>x</b>" the first '<' finds the '>' of "<b>" and fails, yet
            // "<b>" is then read as a tag.
            literal(i, i + 1);
            ++i;
            continue;
        }
        const size_t next = text.find('<', i);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        literal(i, end);
        i = end;
    }
}

// Pairs each closing tag with the nearest open tag of its kind; tags left open inside a pair,
// and tags never paired, stay unmatched (shown as text).
void RichTextParser::matchTags() {
    open_.clear();
    for (size_t i = 0; i < tokens_.size(); ++i) {
        Token& t = tokens_[i];
        if (t.type == Token::Type::Open) {
            open_.push_back(i);
        } else if (t.type == Token::Type::Close) {
            for (size_t k = open_.size(); k-- > 0;) {
                if (tokens_[open_[k]].tag != t.tag) continue;
                tokens_[open_[k]].matched = t.matched = true;
                // Drops the paired tag and the tags opened after it, which keeps the pairs
                // properly nested. In "<b><i>x</b></i>" the "</b>" also removes "<i>", so "</i>"
                // finds no partner and both italic tags are shown as text.
                open_.resize(k);
                break;
            }
        }
    }
}

void RichTextParser::parse(std::string_view text, const TextRun& base, std::vector<TextRun>& runs) {
    tokenize(text);
    matchTags();

    // The runs already there are written over, their strings keeping their room.
    size_t count = 0;
    styles_.clear();
    // The base style stays at the bottom of the stack, so there is a current style even with no
    // tag open.
    styles_.push_back({base.color, base.size, base.bold, base.italic});
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        const Style& style = styles_.back();
        // Merges text whose style ended up the same: "ab<b></b>c" gives the single run "abc".
        if (count > 0 && sameStyle(runs[count - 1], style)) {
            runs[count - 1].text.append(s);
            return;
        }
        if (count == runs.size()) runs.emplace_back();
        TextRun& r = runs[count++];
        r.text.assign(s);
        r.color = style.color;
        r.size = style.size;
        r.bold = style.bold;
        r.italic = style.italic;
    };
    for (const Token& t : tokens_) {
        if (t.type == Token::Type::Text || !t.matched) {
            emit(t.text);
        } else if (t.type == Token::Type::Open) {
            // Starts from a copy of the current style, so a nested tag changes one property and
            // keeps the rest, and popping restores the outer style. Matched pairs are nested, so a
            // closing tag needs no check of its kind.
            Style s = styles_.back();
            switch (t.tag) {
                case TagKind::B:
                    s.bold = true;
                    break;
                case TagKind::I:
                    s.italic = true;
                    break;
                case TagKind::Color:
                    s.color = t.color;
                    break;
                case TagKind::Size:
                    s.size = t.size;
                    break;
            }
            styles_.push_back(s);
        } else if (styles_.size() > 1) {
            styles_.pop_back();
        }
    }
    // Removes runs left over from a longer earlier result; an empty text leaves none.
    runs.resize(count);
}

}  // namespace tn
