/*
 * Turns the text of a script into a list of commands, or into a failure with the number and the
 * message of the first bad line. parseScript cuts the text into lines; each is searched for
 * control characters, split into tokens and given to parseLine, which picks the grammar by the
 * first word and lets a LineParser walk over the rest. A line has to be used up to its end, so a
 * word left over is an error. Spelling and ranges are settled here, before any command runs;
 * whether a scene or an object exists shows only when the Runner gets to it.
 */
#include "tools/scenario/scenario_script.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "engine/core/number_text.h"

namespace tn::scenario {

namespace {

// The quotes are gone from the text, so the flag is what remains to tell a quoted 3, a text, from
// a bare 3, a number.
struct Token {
    std::string text;
    bool quoted = false;  // "..." or @"..."
};

// Splits a line at spaces; "..." keeps spaces (\" and \\ escape), # outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // parseScript cuts at \n alone; taking \r as a space lets files with Windows line ends
        // through.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested where a word begins, so a # inside one belongs to it: @Room#2 stays whole, while
        // "@Room #2" loses the second part.
        if (c == '#') break;
        Token t;
        // The @ stays at the front of the text in both forms: @"Main Room/Lamp" gives the single
        // token @Main Room/Lamp, by which target() knows a path.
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
                // Just these two are escapes. A backslash before any other character stays, so \n
                // in a script is a backslash and an n, not a line break.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    t.text += line[i++];
                else
                    t.text += q;
            }
            if (!closed) return error = "a quoted text is not closed", false;
            // Without this, "a"b would quietly become two tokens.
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

// A screen coordinate: plain decimal, within what a float holds.
bool parseNumber(const std::string& s, float& out) {
    const auto v = parseDecimal(s);
    // Both ends are included: 1000000 passes and 1000001 does not. On failure out keeps its value.
    if (!v || *v < -1e6 || *v > 1e6) return false;
    out = static_cast<float>(*v);
    return true;
}

// The limit itself is allowed. Callers cast the result to a narrower type, so the limit they pass
// has to fit that type.
bool parseCount(const std::string& s, uint64_t maxValue, uint64_t& out) {
    const auto v = parseWholeNumber(s, maxValue);
    if (!v) return false;
    out = *v;
    return true;
}

// A day of game time at sixty frames a second: longer waits are typing mistakes.
constexpr double kMostWaitSeconds = 86400.0;
// 86400 seconds times 60 frames; it also fits the int of Command::frames.
constexpr uint64_t kMostWaitFrames = 5184000;

// A cursor over the tokens of one line. Each step takes what it needs and returns true, or leaves
// a message and returns false, so that a grammar reads as a chain of && that stops at the first
// mistake. It refers to the tokens and the error string without owning them; both have to outlive
// it.
class LineParser {
public:
    LineParser(const std::vector<Token>& tokens, std::string& error)
        : tokens_(tokens), error_(error) {}

    bool done() const { return next_ >= tokens_.size(); }
    // Null at the end of the line, which is how optional arguments are recognised. Looking does
    // not move the cursor: the caller does that once it has accepted the token.
    const Token* peek() const { return done() ? nullptr : &tokens_[next_]; }

    // Takes one token for @Path and two for X Y. The text can be empty, from a bare "" in the
    // script, hence the test before its first character is read.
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
        // A missing Y and an unreadable one get the same message: "tap 10" fails with "expected
        // the Y of the point after X".
        const Token* ty = peek();
        if (!ty || !parseNumber(ty->text, y))
            return fail(std::string("expected the Y of ") + what + " after X");
        ++next_;
        out.point = {x, y};
        return true;
    }

    // Takes the token whether quoted or not, and even an empty one, so callers for which an empty
    // text makes no sense test for it afterwards.
    bool word(std::string& out, const char* what) {
        const Token* t = peek();
        if (!t) return fail(std::string("missing ") + what);
        out = t->text;
        ++next_;
        return true;
    }

    // The last step of each grammar. In "load Main Menu" the scene is Main and Menu is left over;
    // the hint about quotes is for this case, and is dropped when the word was quoted.
    bool end() {
        if (done()) return true;
        return fail("unexpected '" + tokens_[next_].text + "' at the end of the line" +
                    (tokens_[next_].quoted ? "" : " (quote texts with spaces)"));
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The index of the next token to read. It is public because the parsers below move it
    // themselves after a peek, and parseLine starts it at 1, behind the command's name.
    size_t next_ = 0;

private:
    const std::vector<Token>& tokens_;
    std::string& error_;
};

// The last character is the unit and what stands before it the number: 1.5s gives 1.5 and 's', 30f
// gives 30 and 'f'. The command table knows "wait" as WaitSeconds only, so the kind is set again
// here by the unit.
bool parseWait(LineParser& p, Command& c) {
    std::string amount;
    if (!p.word(amount, "time (1.5s or 30f)")) return false;
    // An empty quoted word has no last character; it gets a unit that matches neither branch and
    // ends in the message about units.
    const char unit = amount.empty() ? '\0' : amount.back();
    const std::string number = amount.substr(0, amount.empty() ? 0 : amount.size() - 1);
    if (unit == 's') {
        const auto s = parseDecimal(number);
        if (!s || *s < 0.0 || *s > kMostWaitSeconds)
            return p.fail("expected seconds from 0 to 86400 such as 1.5s, got '" + amount + "'");
        c.kind = CommandKind::WaitSeconds;
        c.seconds = static_cast<float>(*s);
    } else if (unit == 'f') {
        uint64_t n = 0;
        if (!parseCount(number, kMostWaitFrames, n))
            return p.fail("expected frames from 0 to 5184000 such as 30f, got '" + amount + "'");
        c.kind = CommandKind::WaitFrames;
        c.frames = static_cast<int>(n);
    } else {
        return p.fail("expected a time with its unit, 1.5s or 30f, got '" + amount + "'");
    }
    return p.end();
}

// Each end may be a point or an object, so "drag 10 20 @Box 30" is a start of two tokens, an end
// of one and 30 frames. The frame count is optional, but zero is refused.
bool parseDrag(LineParser& p, Command& c) {
    if (!p.target(c.from, "the start") || !p.target(c.to, "the end")) return false;
    c.frames = kDefaultDragFrames;
    if (const Token* t = p.peek()) {
        uint64_t n = 0;
        if (!parseCount(t->text, 100000, n) || n < 1)
            return p.fail("expected the number of frames (1 or more), got '" + t->text + "'");
        c.frames = static_cast<int>(n);
        ++p.next_;
    }
    return p.end();
}

// Built at the first call and shared from then on. A new command needs an entry here, a case in
// parseLine and one in Runner::step; without the last it would parse and then fail as unknown when
// it runs.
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
        {"expect-scene", CommandKind::ExpectScene},
        {"expect-text", CommandKind::ExpectText},
        {"expect-enabled", CommandKind::ExpectEnabled},
        {"expect-disabled", CommandKind::ExpectDisabled},
        {"set-pref", CommandKind::SetPref},
        {"expect-pref", CommandKind::ExpectPref},
        {"set-date", CommandKind::SetDate},
        {"expect-sound", CommandKind::ExpectSound},
        {"expect-silent", CommandKind::ExpectSilent},
        {"screen", CommandKind::Screen},
        {"pointer", CommandKind::Pointer},
    };
    return names;
}

// 3 is a whole number, 0.5 or 1e3 a number with a point, "…" a text.
bool parsePrefValue(LineParser& p, PrefValue& out) {
    const Token* t = p.peek();
    if (!t) return p.fail("missing the value (3, 0.5 or \"text\")");
    ++p.next_;
    // Decided before any number is tried, so "3" in quotes is stored as a text.
    if (t->quoted) {
        out.type = PrefValue::Type::String;
        out.s = t->text;
        return true;
    }
    // The sign is taken off here and put back below, so that the digits can be checked as an
    // unsigned magnitude.
    const std::string_view digits =
        !t->text.empty() && t->text[0] == '-' ? std::string_view(t->text).substr(1) : t->text;
    // 2147483648, one more than the largest int32_t, because -2147483648 is a valid value with
    // that magnitude. The same digits without the minus are refused just below.
    constexpr uint64_t kIntMagnitude = uint64_t{std::numeric_limits<int32_t>::max()} + 1;
    if (const auto whole = parseWholeNumber(digits, kIntMagnitude)) {
        const bool negative = digits.size() != t->text.size();
        if (!negative && *whole == kIntMagnitude)
            return p.fail("a whole number from -2147483648 to 2147483647, not '" + t->text + "'");
        out.type = PrefValue::Type::Int;
        // Negated in 64 bits, since 2147483648 does not fit an int32_t before it has its sign:
        // -2147483648 goes through as itself.
        out.i = negative ? static_cast<int32_t>(-static_cast<int64_t>(*whole))
                         : static_cast<int32_t>(*whole);
        return true;
    }
    // Read from the full text, sign included. The limit comes before the cast because converting a
    // double beyond the range of float is undefined.
    const auto number = parseDecimal(t->text);
    if (!number || std::abs(*number) > std::numeric_limits<float>::max())
        return p.fail("expected a whole number, a number such as 0.5 or a quoted text, got '" +
                      t->text + "'");
    out.type = PrefValue::Type::Float;
    out.f = static_cast<float>(*number);
    return true;
}

// "screen 1280x720" or "screen 2745x1236 3": a size (16 to 8192 a side), then the pixels per
// CSS pixel (0.25 to 8, 1 unless given).
bool parseScreen(LineParser& p, Command& c) {
    std::string size;
    if (!p.word(size, "screen size such as 1280x720")) return false;
    const size_t x = size.find('x');
    uint64_t w = 0, h = 0;
    // The test for a missing x has to come first, as the substr calls rely on a real position. The
    // size is cut at the first x, so 1280x720x2 leaves "720x2", which is no whole number.
    if (x == std::string::npos || !parseCount(size.substr(0, x), 8192, w) ||
        !parseCount(size.substr(x + 1), 8192, h) || w < 16 || h < 16)
        return p.fail("expected a screen size such as 1280x720 (16 to 8192 a side), got '" + size +
                      "'");
    c.width = static_cast<int>(w);
    c.height = static_cast<int>(h);
    // Without a second argument the command keeps the ratio it was made with.
    if (const Token* t = p.peek()) {
        const auto ratio = parseDecimal(t->text);
        if (t->quoted || !ratio || *ratio < 0.25 || *ratio > 8.0)
            return p.fail("expected the pixels per CSS pixel from 0.25 to 8, got '" + t->text +
                          "'");
        c.pixelRatio = static_cast<float>(*ratio);
        ++p.next_;
    }
    return p.end();
}

// The @ may be left out, because these commands take nothing but an object: "print Room/Lamp" and
// "print @Room/Lamp" are the same. In target() it is needed to tell a path from coordinates.
bool parseObjectPath(LineParser& p, Command& c) {
    if (!p.word(c.text, "object path")) return false;
    if (!c.text.empty() && c.text[0] == '@') c.text.erase(0, 1);
    if (c.text.empty()) return p.fail("empty object path");
    return true;
}

// A fixed format, year first on a 24-hour clock, so that a script's date does not depend on the
// settings of the machine it runs on.
const Culture& scriptDates() {
    static const Culture iso("script", "yyyy-MM-dd HH:mm:ss", "AM", "PM");
    return iso;
}

std::string roleList() {
    std::string list;
    for (const std::string& r : soundRoles())
        list += (list.empty() ? "" : ", ") + r;
    return list;
}

// Needs at least one token; parseScript skips empty lines for this reason. It sets the kind and
// the fields that the kind uses, and the others keep their defaults.
bool parseLine(const std::vector<Token>& tokens, Command& c, std::string& error) {
    const auto it = commandNames().find(tokens[0].text);
    // A quoted first word is refused even when it spells a command.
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
        case CommandKind::ExpectEnabled:
        case CommandKind::ExpectDisabled:
        case CommandKind::Print:
            return parseObjectPath(p, c) && p.end();
        case CommandKind::ExpectScene:
            return p.word(c.text, "scene name") && p.end();
        case CommandKind::ExpectText:
            return parseObjectPath(p, c) && p.word(c.shown, "the text in quotes") && p.end();
        case CommandKind::SetPref:
        case CommandKind::ExpectPref:
            // Setting and expecting share one grammar, so the same literal in both gives the same
            // type and value.
            if (!p.word(c.text, "preference key")) return false;
            if (c.text.empty()) return p.fail("empty preference key");
            return parsePrefValue(p, c.pref) && p.end();
        case CommandKind::SetDate: {
            std::string when;
            if (!p.word(when, "date and time in quotes, \"2026-12-22 18:46:03\"")) return false;
            const auto date = scriptDates().parse(when);
            if (!date)
                return p.fail("expected a date and time such as \"2026-12-22 18:46:03\", got '" +
                              when + "'");
            c.date = *date;
            return p.end();
        }
        case CommandKind::ExpectSound:
        case CommandKind::ExpectSilent: {
            if (!p.word(c.text, "sound role")) return false;
            // Checked while parsing, so a misspelt role is reported with the list of valid ones
            // before the game has run a frame. The case of the letters counts.
            for (const std::string& r : soundRoles())
                if (r == c.text) return p.end();
            return p.fail("unknown sound role '" + c.text + "' (" + roleList() + ")");
        }
        case CommandKind::Screen:
            return parseScreen(p, c);
        case CommandKind::Pointer: {
            std::string kind;
            if (!p.word(kind, "touch or mouse")) return false;
            if (kind != "touch" && kind != "mouse")
                return p.fail("expected touch or mouse, got '" + kind + "'");
            c.touch = kind == "touch";
            return p.end();
        }
        case CommandKind::Seed: {
            std::string n;
            uint64_t v = 0;
            if (!p.word(n, "seed")) return false;
            // The limit makes the cast to 32 bits below lossless.
            if (!parseCount(n, UINT32_MAX, v))
                return p.fail("expected a whole number from 0 to 4294967295, got '" + n + "'");
            c.seed = static_cast<uint32_t>(v);
            return p.end();
        }
    }
    return false;
}

// Scripts are plain text: a control character other than a tab or a line end is a mistake
// (a binary file, a NUL from a broken copy), reported rather than echoed raw.
bool findControlCharacter(std::string_view line, std::string& error) {
    // Bytes from 0x80 up pass, so UTF-8 texts are allowed. The column counts bytes from 1, which
    // puts it further right than an editor shows it when such letters come before.
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
            char text[96];
            std::snprintf(text, sizeof text,
                          "a control character (byte 0x%02X) at column %zu; scripts are plain text",
                          c, i + 1);
            error = text;
            return true;
        }
    }
    return false;
}

}  // namespace

// The one list of roles for the parser, its error message and the Runner's constructor. A name
// added here also needs its field in sourceOf in scenario_runner.cpp.
const std::vector<std::string>& soundRoles() {
    static const std::vector<std::string> roles{"buttonClick",   "menuMusic",     "gameplayMusic",
                                                "toolClick",     "taskCompleted", "error",
                                                "timeCountdown", "popup"};
    return roles;
}

// On failure, out still holds the commands of the lines before the bad one; runText does not run
// them. Lines that are blank or just a comment give no command but are counted, so the numbers
// agree with an editor's.
bool parseScript(std::string_view text, std::vector<Command>& out, Failure& failure) {
    out.clear();
    // Some editors put these three bytes at the start of a UTF-8 file; left in, they would become
    // part of the first command's name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    int lineNo = 0;
    size_t start = 0;
    // With <=, a text that ends in a line break gets one more, empty line: start equals the size,
    // find returns npos and the loop ends through the break. An empty text is a valid script
    // without commands.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        ++lineNo;
        std::vector<Token> tokens;
        std::string error;
        Command c;
        c.line = lineNo;
        // Each stage runs only if the one before it passed, so error belongs to the first that
        // failed. The control characters come first because later messages repeat words of the
        // script.
        if (findControlCharacter(line, error) || !tokenize(line, tokens, error) ||
            (!tokens.empty() && !parseLine(tokens, c, error))) {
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
