#include "engine/core/json_quick_reader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace tn {

namespace {

using Json = nlohmann::json;

// Deeper than any data file nests; past it the general reader, which does not recurse, reads.
constexpr int kDeepest = 200;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one (an
// overlong form, a surrogate, past U+10FFFF, cut short).
int utf8Length(const char* at, const char* end) {
    const auto byte = [&](int i) { return static_cast<unsigned char>(at[i]); };
    const auto within = [&](int i, unsigned lo, unsigned hi) {
        return at + i < end && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
        return within(1, lo, hi) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
        return within(1, lo, hi) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A double from a number already checked against JSON's grammar, rounded correctly as the
// general reader's strtod rounds; false when it is out of a double's range.
bool readDouble(const char* start, const char* end, double& out) {
#if defined(__cpp_lib_to_chars)
    const auto [stop, ec] = std::from_chars(start, end, out);
    return ec == std::errc() && stop == end && std::isfinite(out);
#else
    char buffer[64];
    const auto length = static_cast<std::size_t>(end - start);
    if (length >= sizeof buffer) return false;
    std::memcpy(buffer, start, length);
    buffer[length] = '\0';
    char* stop = nullptr;
    errno = 0;
    out = std::strtod(buffer, &stop);
    return errno == 0 && stop == buffer + length && std::isfinite(out);
#endif
}

class QuickReader {
public:
    explicit QuickReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return at_ == end_;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    bool value(Json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                if (!word("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!word("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!word("null")) return false;
                out = nullptr;
                return true;
            default:
                return number(out);
        }
    }

    bool word(std::string_view expected) {
        if (static_cast<std::size_t>(end_ - at_) < expected.size() ||
            std::memcmp(at_, expected.data(), expected.size()) != 0)
            return false;
        at_ += expected.size();
        return true;
    }

    // After a value inside a list: true at ',' (taken) with `more` set, or at `close` (taken).
    bool separator(char close, bool& more) {
        skipSpace();
        if (at_ == end_) return false;
        if (*at_ == ',') {
            ++at_;
            skipSpace();
            more = true;
            return true;
        }
        more = false;
        if (*at_ != close) return false;
        ++at_;
        return true;
    }

    bool object(Json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_;
        out = Json(Json::value_t::object);
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        skipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        for (bool more = true; more;) {
            if (at_ == end_ || *at_ != '"') return false;
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            skipSpace();
            // A repeated key keeps the slot it has and takes the later value.
            const auto slot = members.try_emplace(members.end(), std::move(key));
            if (!value(slot->second, depth) || !separator('}', more)) return false;
        }
        return true;
    }

    bool array(Json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_;
        out = Json(Json::value_t::array);
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        skipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        for (bool more = true; more;) {
            items.emplace_back();
            if (!value(items.back(), depth) || !separator(']', more)) return false;
        }
        return true;
    }

    bool string(std::string& out) {
        ++at_;
        const char* run = at_;
        for (;;) {
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const int length = utf8Length(at_, end_);
                if (length == 0) return false;
                at_ += length;
                continue;
            }
            out.append(run, at_);
            if (++at_ == end_) return false;
            switch (*at_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!unicodeEscape(out)) return false;
                    break;
                default:
                    return false;
            }
            run = at_;
        }
    }

    // The four hex digits after "\u", taken.
    bool hex4(uint32_t& out) {
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(at_[i]);
            if (digit < 0) return false;
            out = out * 16 + static_cast<uint32_t>(digit);
        }
        at_ += 4;
        return true;
    }

    // "\u" taken: a code point, or a high surrogate and its low one.
    bool unicodeEscape(std::string& out) {
        uint32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
    }

    bool digits() {
        const char* first = at_;
        while (at_ != end_ && isDigit(*at_))
            ++at_;
        return at_ != first;
    }

    bool number(Json& out) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
        } else if (!isDigit(*at_) || !digits()) {
            return false;
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (!digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
        }
        if (!whole) {
            double value = 0.0;
            if (!readDouble(start, at_, value)) return false;
            out = value;
            return true;
        }
        // As the general reader: unsigned without a minus, signed with one.
        if (negative) {
            int64_t value = 0;
            const auto [stop, ec] = std::from_chars(start, at_, value);
            if (ec != std::errc() || stop != at_) return false;
            out = value;
        } else {
            uint64_t value = 0;
            const auto [stop, ec] = std::from_chars(start, at_, value);
            if (ec != std::errc() || stop != at_) return false;
            out = value;
        }
        return true;
    }

    const char* at_;
    const char* const end_;
};

}  // namespace

bool readJsonQuickly(std::string_view text, nlohmann::json& out) {
    return QuickReader(text).document(out);
}

}  // namespace tn
