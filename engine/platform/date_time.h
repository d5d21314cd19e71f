#pragma once
// A local calendar date and time of day, and its text form in a culture.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

// Proleptic Gregorian; valid years are 1 to 9999, seconds 0 to 59.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

bool isValid(const DateTime& t);
// 0 for a month outside 1..12.
int daysInMonth(int year, int month);

// How a culture writes its general date-and-time form, described by a pattern:
//   yyyy year, four digits      M / MM month, bare / two digits      d / dd day
//   H / HH hour 0-23            h / hh hour 1-12                     m / mm minute, s / ss second
//   tt the AM or PM designator  anything else is literal text
// Parsing is strict: bare fields take one or two digits, padded fields exactly their width,
// literals must match exactly; only whitespace around the whole text is ignored.
class Culture {
public:
    Culture(std::string name, std::string_view pattern, std::string amDesignator,
            std::string pmDesignator);

    static const Culture& enUS();  // "12/22/2026 6:46:03 PM"

    const std::string& name() const { return name_; }
    std::string format(const DateTime& t) const;
    // nullopt for text that does not follow the pattern or names no valid date and time.
    std::optional<DateTime> parse(std::string_view text) const;

private:
    enum class Field { Literal, Year, Month, Day, Hour24, Hour12, Minute, Second, Designator };
    struct Token {
        Field field = Field::Literal;
        int width = 0;        // digits when formatting; 1 means one or two
        std::string literal;  // for Field::Literal
    };

    std::string name_;
    std::vector<Token> tokens_;
    std::string am_;
    std::string pm_;
};

}  // namespace tn
