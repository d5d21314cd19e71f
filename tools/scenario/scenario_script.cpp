#include "tools/scenario/scenario_script.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace tn::scenario {

namespace {

struct Token {
    std::string text;
    bool quoted = false;  // "..." or @"..."
};

// Splits a line at spaces; "..." keeps spaces (\" and \\ escape), # outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Token t;
        if (c == '@') {
            t.text = "@";
            ++i;
        }
        if (i < line.size() && line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    t.text += line[i++];
                else
                    t.text += q;
            }
            if (!closed) return error = "a quoted text is not closed", false;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                return error = "a quoted text must be followed by a space", false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool parseNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseCount(const std::string& s, long long maxValue, long long& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v > maxValue) return false;
    out = v;
    return true;
}

class LineParser {
public:
    LineParser(const std::vector<Token>& tokens, std::string& error)
        : tokens_(tokens), error_(error) {}

    bool done() const { return next_ >= tokens_.size(); }
    const Token* peek() const { return done() ? nullptr : &tokens_[next_]; }

    bool target(Target& out, const char* what) {
        const Token* t = peek();
        if (!t) return fail(std::string("missing ") + what + " (X Y or @Path)");
        if (!t->text.empty() && t->text[0] == '@') {
            out.isObject = true;
            out.path = t->text.substr(1);
            ++next_;
            if (out.path.empty()) return fail(std::string("empty object path for ") + what);
            return true;
        }
        float x = 0.f, y = 0.f;
        if (!parseNumber(t->text, x))
            return fail(std::string("expected ") + what + " as X Y or @Path, got '" + t->text +
                        "'");
        ++next_;
        const Token* ty = peek();
        if (!ty || !parseNumber(ty->text, y))
            return fail(std::string("expected the Y of ") + what + " after X");
        ++next_;
        out.point = {x, y};
        return true;
    }

    bool word(std::string& out, const char* what) {
        const Token* t = peek();
        if (!t) return fail(std::string("missing ") + what);
        out = t->text;
        ++next_;
        return true;
    }

    bool end() {
        if (done()) return true;
        return fail("unexpected '" + tokens_[next_].text + "' at the end of the line" +
                    (tokens_[next_].quoted ? "" : " (quote texts with spaces)"));
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    size_t next_ = 0;

private:
    const std::vector<Token>& tokens_;
    std::string& error_;
};

bool parseWait(LineParser& p, Command& c) {
    std::string amount;
    if (!p.word(amount, "time (1.5s or 30f)")) return false;
    const char unit = amount.empty() ? '\0' : amount.back();
    const std::string number = amount.substr(0, amount.empty() ? 0 : amount.size() - 1);
    if (unit == 's') {
        float s = 0.f;
        if (!parseNumber(number, s) || s < 0.f)
            return p.fail("expected seconds such as 1.5s, got '" + amount + "'");
        c.kind = CommandKind::WaitSeconds;
        c.seconds = s;
    } else if (unit == 'f') {
        long long n = 0;
        if (!parseCount(number, 1000000, n))
            return p.fail("expected frames such as 30f, got '" + amount + "'");
        c.kind = CommandKind::WaitFrames;
        c.frames = static_cast<int>(n);
    } else {
        return p.fail("expected a time with its unit, 1.5s or 30f, got '" + amount + "'");
    }
    return p.end();
}

bool parseDrag(LineParser& p, Command& c) {
    if (!p.target(c.from, "the start") || !p.target(c.to, "the end")) return false;
    c.frames = kDefaultDragFrames;
    if (const Token* t = p.peek()) {
        long long n = 0;
        if (!parseCount(t->text, 100000, n) || n < 1)
            return p.fail("expected the number of frames (1 or more), got '" + t->text + "'");
        c.frames = static_cast<int>(n);
        ++p.next_;
    }
    return p.end();
}

const std::map<std::string, CommandKind, std::less<>>& commandNames() {
    static const std::map<std::string, CommandKind, std::less<>> names{
        {"load", CommandKind::Load},
        {"wait", CommandKind::WaitSeconds},
        {"tap", CommandKind::Tap},
        {"drag", CommandKind::Drag},
        {"press", CommandKind::Press},
        {"move", CommandKind::Move},
        {"release", CommandKind::Release},
        {"cancel", CommandKind::Cancel},
        {"back", CommandKind::Back},
        {"expect-log", CommandKind::ExpectLog},
        {"expect-active", CommandKind::ExpectActive},
        {"expect-inactive", CommandKind::ExpectInactive},
        {"print", CommandKind::Print},
        {"seed", CommandKind::Seed},
        {"screenshot", CommandKind::Screenshot},
        {"pause", CommandKind::Pause},
        {"resume", CommandKind::Resume},
    };
    return names;
}

bool parseLine(const std::vector<Token>& tokens, Command& c, std::string& error) {
    const auto it = commandNames().find(tokens[0].text);
    if (it == commandNames().end() || tokens[0].quoted)
        return error = "unknown command '" + tokens[0].text + "'", false;
    LineParser p(tokens, error);
    p.next_ = 1;
    c.kind = it->second;
    switch (c.kind) {
        case CommandKind::Load:
            return p.word(c.text, "scene name") && p.end();
        case CommandKind::WaitSeconds:
        case CommandKind::WaitFrames:
            return parseWait(p, c);
        case CommandKind::Tap:
        case CommandKind::Press:
        case CommandKind::Move:
            return p.target(c.from, "the point") && p.end();
        case CommandKind::Drag:
            return parseDrag(p, c);
        case CommandKind::Release:
        case CommandKind::Cancel:
        case CommandKind::Back:
        case CommandKind::Pause:
        case CommandKind::Resume:
            return p.end();
        case CommandKind::ExpectLog:
            return p.word(c.text, "log text in quotes") && p.end();
        case CommandKind::Screenshot:
            if (!p.word(c.text, "PNG file name")) return false;
            if (c.text.empty()) return p.fail("empty file name");
            return p.end();
        case CommandKind::ExpectActive:
        case CommandKind::ExpectInactive:
        case CommandKind::Print:
            if (!p.word(c.text, "object path")) return false;
            if (!c.text.empty() && c.text[0] == '@') c.text.erase(0, 1);
            if (c.text.empty()) return p.fail("empty object path");
            return p.end();
        case CommandKind::Seed: {
            std::string n;
            long long v = 0;
            if (!p.word(n, "seed")) return false;
            if (!parseCount(n, UINT32_MAX, v))
                return p.fail("expected a whole number from 0 to 4294967295, got '" + n + "'");
            c.seed = static_cast<uint32_t>(v);
            return p.end();
        }
    }
    return false;
}

}  // namespace

bool parseScript(std::string_view text, std::vector<Command>& out, Failure& failure) {
    out.clear();
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        ++lineNo;
        std::vector<Token> tokens;
        std::string error;
        Command c;
        c.line = lineNo;
        if (!tokenize(line, tokens, error) || (!tokens.empty() && !parseLine(tokens, c, error))) {
            failure = {lineNo, error};
            return false;
        }
        if (!tokens.empty()) out.push_back(std::move(c));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return true;
}

}  // namespace tn::scenario
