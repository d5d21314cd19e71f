/*
 * Checks calendar dates and converts them to and from text by a culture's pattern. The Culture
 * constructor cuts the pattern into tokens once; format and parse then walk the same token list,
 * so text written from a valid date follows the rules that parse applies. Parsing collects the
 * fields first and settles the 12-hour clock and validity at the end.
 */
#include "engine/platform/date_time.h"

#include <utility>

namespace tn {

namespace {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Pads with zeros on the left but never cuts: 6 at width 2 gives "06", and 12 at width 1 stays
// "12".
void appendNumber(std::string& out, int value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Width 1 takes one or two digits; any other width exactly that many.
std::optional<int> readNumber(std::string_view text, size_t& pos, int width) {
    const size_t minDigits = width == 1 ? 1 : static_cast<size_t>(width);
    const size_t maxDigits = width == 1 ? 2 : static_cast<size_t>(width);
    size_t n = 0;
    int value = 0;
    while (n < maxDigits && pos + n < text.size() && isDigit(text[pos + n])) {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    // pos moves only on success, so a failed read leaves it at the start of the number.
    if (n < minDigits) return std::nullopt;
    pos += n;
    return value;
}

bool readLiteral(std::string_view text, size_t& pos, std::string_view literal) {
    // An empty literal counts as no match.
    if (literal.empty() || text.substr(pos, literal.size()) != literal) return false;
    pos += literal.size();
    return true;
}

}  // namespace

// daysInMonth gives 0 for a bad month, but the month is checked before it here, and the day
// against the real length: 29 February passes in 2024 and fails in 2023.
bool isValid(const DateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

int daysInMonth(int year, int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return isLeapYear(year) ? 29 : 28;
        default:
            return 0;
    }
}

Culture::Culture(std::string name, std::string_view pattern, std::string amDesignator,
                 std::string pmDesignator)
    : name_(std::move(name)), am_(std::move(amDesignator)), pm_(std::move(pmDesignator)) {
    // Neighbouring literal runs are merged into one token, so ", " takes one comparison when
    // parsing, not two.
    auto addLiteral = [this](std::string_view text) {
        if (tokens_.empty() || tokens_.back().field != Field::Literal) tokens_.push_back({});
        tokens_.back().literal += text;
    };
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // The pattern is read in runs of one repeated character, as the run's length decides both
        // the field and its width. "M/d/yyyy" gives Month 1, "/", Day 1, "/", Year 4.
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const std::string_view text = pattern.substr(i, run);
        i += run;

        Field field = Field::Literal;
        int width = static_cast<int>(run);
        switch (c) {
            case 'y':
                // Only exactly four y make a year; "yy" stays literal text.
                field = run == 4 ? Field::Year : Field::Literal;
                break;
            case 'M':
                field = Field::Month;
                break;
            case 'd':
                field = Field::Day;
                break;
            case 'H':
                field = Field::Hour24;
                break;
            case 'h':
                field = Field::Hour12;
                break;
            case 'm':
                field = Field::Minute;
                break;
            case 's':
                field = Field::Second;
                break;
            case 't':
                field = run == 2 ? Field::Designator : Field::Literal;
                break;
            default:
                break;
        }
        // The remaining fields take one or two letters, so a longer run such as "MMM" is kept as
        // literal text.
        if (field != Field::Literal && field != Field::Year && field != Field::Designator &&
            run > 2) {
            field = Field::Literal;
        }
        if (field == Field::Literal) {
            addLiteral(text);
        } else {
            tokens_.push_back({field, width, {}});
        }
    }
}

const Culture& Culture::enUS() {
    // Built on the first call and kept for the life of the program, so the reference stays valid.
    static const Culture culture("en-US", "M/d/yyyy h:mm:ss tt", "AM", "PM");
    return culture;
}

// Writes the fields as they are, without checking them; a caller that needs a real date calls
// isValid first.
std::string Culture::format(const DateTime& t) const {
    std::string out;
    for (const Token& token : tokens_) {
        switch (token.field) {
            case Field::Literal:
                out += token.literal;
                break;
            case Field::Year:
                appendNumber(out, t.year, token.width);
                break;
            case Field::Month:
                appendNumber(out, t.month, token.width);
                break;
            case Field::Day:
                appendNumber(out, t.day, token.width);
                break;
            case Field::Hour24:
                appendNumber(out, t.hour, token.width);
                break;
            case Field::Hour12:
                // Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12, 13 gives 1 and
                // 18 gives 6.
                appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, token.width);
                break;
            case Field::Minute:
                appendNumber(out, t.minute, token.width);
                break;
            case Field::Second:
                appendNumber(out, t.second, token.width);
                break;
            case Field::Designator:
                out += t.hour < 12 ? am_ : pm_;
                break;
        }
    }
    return out;
}

std::optional<DateTime> Culture::parse(std::string_view text) const {
    text = trim(text);
    // Fields the pattern lacks keep their defaults, so a time-only pattern yields 1 January of
    // year 1.
    DateTime t;
    // The hour waits here until all tokens are read, since the designator may come before or after
    // it in the pattern.
    std::optional<int> hour12;
    bool pm = false;
    size_t pos = 0;
    for (const Token& token : tokens_) {
        if (token.field == Field::Literal) {
            if (!readLiteral(text, pos, token.literal)) return std::nullopt;
            continue;
        }
        if (token.field == Field::Designator) {
            // The longer designator first, in case one begins with the other.
            const bool pmFirst = pm_.size() >= am_.size();
            const std::string& first = pmFirst ? pm_ : am_;
            const std::string& second = pmFirst ? am_ : pm_;
            if (readLiteral(text, pos, first)) {
                pm = pmFirst;
            } else if (readLiteral(text, pos, second)) {
                pm = !pmFirst;
            } else {
                return std::nullopt;
            }
            continue;
        }
        const auto value = readNumber(text, pos, token.width);
        if (!value) return std::nullopt;
        switch (token.field) {
            case Field::Year:
                t.year = *value;
                break;
            case Field::Month:
                t.month = *value;
                break;
            case Field::Day:
                t.day = *value;
                break;
            case Field::Hour24:
                t.hour = *value;
                break;
            case Field::Hour12:
                hour12 = *value;
                break;
            case Field::Minute:
                t.minute = *value;
                break;
            case Field::Second:
                t.second = *value;
                break;
            // Both were dealt with above; they are listed only to keep the switch complete.
            case Field::Literal:
            case Field::Designator:
                break;
        }
    }
    // Text left over after the last token makes the whole parse fail.
    if (pos != text.size()) return std::nullopt;
    if (hour12) {
        if (*hour12 < 1 || *hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12, 6
        // PM is 18. Without a designator in the pattern the hour counts as morning.
        t.hour = *hour12 % 12 + (pm ? 12 : 0);
    }
    if (!isValid(t)) return std::nullopt;
    return t;
}

}  // namespace tn
