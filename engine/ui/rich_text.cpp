#include "engine/ui/rich_text.h"

#include <cstdlib>
#include <string>

namespace tn {

namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};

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

float channel(std::string_view s, size_t at) {
    return static_cast<float>(hexDigit(s[at]) * 16 + hexDigit(s[at + 1])) / 255.f;
}

enum class TagKind { B, I, Color, Size };

struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    TagKind tag = TagKind::B;
    std::string text;  // the literal text (for a tag: as written)
    Color color;
    float size = 0.f;
    bool matched = false;
};

bool parseSize(std::string_view s, float& out) {
    if (s.empty() || s.size() > 16) return false;
    const std::string str(s);
    char* end = nullptr;
    const float v = std::strtof(str.c_str(), &end);
    if (end != str.c_str() + str.size() || !(v > 0.f) || v > 10000.f) return false;
    out = v;
    return true;
}

std::string_view unquote(std::string_view v) {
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

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view s) {
        if (tokens.empty() || tokens.back().type != Token::Type::Text) tokens.push_back({});
        tokens.back().text.append(s);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            Token t;
            if (close != std::string_view::npos && parseTag(text.substr(i + 1, close - i - 1), t)) {
                t.text = std::string(text.substr(i, close - i + 1));
                tokens.push_back(std::move(t));
                i = close + 1;
                continue;
            }
            literal(text.substr(i, 1));
            ++i;
            continue;
        }
        const size_t next = text.find('<', i);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        literal(text.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// Pairs each closing tag with the nearest open tag of its kind; tags left open inside a pair,
// and tags never paired, stay unmatched (shown as text).
void matchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close) {
            for (size_t k = open.size(); k-- > 0;) {
                if (tokens[open[k]].tag != t.tag) continue;
                tokens[open[k]].matched = t.matched = true;
                open.resize(k);
                break;
            }
        }
    }
}

bool sameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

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
    std::vector<Token> tokens = tokenize(text);
    matchTags(tokens);

    std::vector<TextRun> runs;
    std::vector<TextRun> styles{base};
    auto emit = [&](const std::string& s) {
        if (s.empty()) return;
        if (!runs.empty() && sameStyle(runs.back(), styles.back())) {
            runs.back().text += s;
            return;
        }
        TextRun r = styles.back();
        r.text = s;
        runs.push_back(std::move(r));
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.matched) {
            emit(t.text);
        } else if (t.type == Token::Type::Open) {
            TextRun s = styles.back();
            s.text.clear();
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
            styles.push_back(std::move(s));
        } else if (styles.size() > 1) {
            styles.pop_back();
        }
    }
    return runs;
}

}  // namespace tn
