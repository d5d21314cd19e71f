/*
 * Checks date and time text, the calendar rules and a settable clock against tables of known
 * values. A Culture writes a DateTime by its pattern and reads the text back, so the same rows
 * test both directions. The calendar tests pin month lengths, valid ranges and ordering, and the
 * clock tests then move a DateTime across those same month, year and leap day borders. The last
 * clock check passes the clock's time through a Culture, which joins the two halves.
 */
#include "engine/platform/date_time.h"

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/fixed_local_clock.h"

namespace tn {
namespace {

// Plain unpadded numbers for failure messages. It does not use Culture, so a message stays
// readable when the formatting itself is what failed.
std::string show(const DateTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
           " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
           std::to_string(t.second);
}

TEST(Culture, EnUsGeneralFormRoundTrips) {
    // The rows sit on the edges of the 12-hour clock: hour 0 is written as 12 AM, hour 12 as 12 PM
    // and hour 18 as 6 PM. Month, day and hour have no leading zero, while minutes and seconds
    // have two digits and the year four, so year 1 becomes 0001.
    const struct {
        DateTime time;
        const char* text;
    } cases[] = {
        {{2026, 12, 22, 18, 46, 3}, "12/22/2026 6:46:03 PM"},
        {{2026, 12, 22, 0, 0, 0}, "12/22/2026 12:00:00 AM"},
        {{2026, 12, 22, 12, 0, 0}, "12/22/2026 12:00:00 PM"},
        {{2026, 1, 5, 1, 2, 9}, "1/5/2026 1:02:09 AM"},
        {{2026, 6, 30, 11, 59, 59}, "6/30/2026 11:59:59 AM"},
        {{2026, 12, 31, 23, 59, 59}, "12/31/2026 11:59:59 PM"},
        {{2024, 2, 29, 13, 0, 0}, "2/29/2024 1:00:00 PM"},
        {{2000, 2, 29, 0, 30, 0}, "2/29/2000 12:30:00 AM"},
        {{1, 1, 1, 0, 0, 0}, "1/1/0001 12:00:00 AM"},
        {{9999, 12, 31, 23, 59, 59}, "12/31/9999 11:59:59 PM"},
    };
    const Culture& culture = Culture::enUS();
    EXPECT_EQ(culture.name(), "en-US");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(culture.format(c.time), c.text);
        const auto parsed = culture.parse(c.text);
        // Stops here on a failed parse, because the next line reads the value and an empty
        // optional has none.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.time) << show(*parsed);
    }
}

// Parsing accepts a little more than formatting produces: 03/07 and 06 are read like 3/7 and 6,
// though format never writes them that way for this culture.
TEST(Culture, EnUsParseToleratesOnlySurroundingWhitespaceAndPadding) {
    const DateTime expected{2026, 3, 7, 18, 46, 3};
    for (const char* text : {"  3/7/2026 6:46:03 PM", "3/7/2026 6:46:03 PM\n",
                             "\t3/7/2026 6:46:03 PM ", "03/07/2026 06:46:03 PM"}) {
        const auto parsed = Culture::enUS().parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
}

TEST(Culture, EnUsParseRejectsBadText) {
    // Most rows spoil one thing in an otherwise good text, so a failure points at the rule that
    // was lost. The double space between date and time is refused although spaces around the whole
    // text are allowed, and 2/29/2027 has the right shape but names a day that does not exist.
    for (const char* text : {
             "",
             "   ",
             "garbage",
             "12/22/2026",
             "12/22/2026 6:46:03",  // no AM/PM
             "12/22/2026 6:46:03 XM",
             "12/22/2026 6:46 PM",  // no seconds
             "12/22/2026 6:46:03 PM junk",
             "12/22/2026 6:46:03 PMX",
             "13/1/2026 1:00:00 PM",
             "0/1/2026 1:00:00 PM",
             "2/29/2027 1:00:00 PM",
             "2/30/2026 1:00:00 PM",
             "4/31/2026 1:00:00 PM",
             "12/0/2026 1:00:00 PM",
             "12/22/2026 25:00:00 PM",
             "12/22/2026 13:00:00 PM",
             "12/22/2026 0:00:00 AM",  // the 12-hour clock has no hour 0
             "12/22/2026 6:60:00 PM",
             "12/22/2026 6:46:60 PM",
             "12/22/2026 6:6:03 PM",  // minutes are always two digits
             "12/22/26 6:46:03 PM",   // and the year four
             "12/22/20266 6:46:03 PM",
             "123/1/2026 1:00:00 PM",
             "-1/22/2026 6:46:03 PM",
             "12/22/2026  6:46:03 PM",
             "12-22-2026 6:46:03 PM",
             "2026-12-22T18:46:03",
         }) {
        EXPECT_FALSE(Culture::enUS().parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(Culture, AnotherCultureIsJustData) {
    // The two empty strings are the AM and PM texts, which a 24-hour pattern does not need.
    // Doubled letters in the pattern require two digits, which is why 5.3.2026 is refused below.
    const Culture german("de-DE", "dd.MM.yyyy HH:mm:ss", "", "");
    const DateTime t{2026, 3, 5, 18, 46, 3};
    EXPECT_EQ(german.format(t), "05.03.2026 18:46:03");
    // Compares an optional with a plain value, so a failed parse counts as unequal and needs no
    // separate check.
    EXPECT_EQ(german.parse("05.03.2026 18:46:03"), t);
    EXPECT_FALSE(german.parse("5.3.2026 18:46:03").has_value());
    EXPECT_FALSE(german.parse(Culture::enUS().format(t)).has_value());
}

TEST(DateTime, DaysInMonthFollowsTheGregorianLeapRule) {
    // 2024 is a leap year by 4, 1900 and 2100 are not because of 100, and 2000 is again because of
    // 400. A month outside 1 to 12 has 0 days, so no day number can fit in it.
    const struct {
        int year, month, days;
    } cases[] = {
        {2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}, {2026, 4, 30},  {2026, 5, 31},  {2026, 6, 30},
        {2026, 7, 31}, {2026, 8, 31}, {2026, 9, 30}, {2026, 10, 31}, {2026, 11, 30}, {2026, 12, 31},
        {2024, 2, 29}, {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28},  {2026, 0, 0},   {2026, 13, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
    }
}

TEST(DateTime, ValidityAndOrder) {
    EXPECT_TRUE(isValid({2024, 2, 29, 23, 59, 59}));
    // The day is checked against the month's length in that year, so the same date passes in 2024
    // and fails in 2023.
    EXPECT_FALSE(isValid({2023, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(isValid({0, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(isValid({10000, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(isValid({2026, 1, 1, 24, 0, 0}));
    EXPECT_FALSE(isValid({2026, 1, 1, 0, -1, 0}));

    EXPECT_LT((DateTime{2026, 12, 31, 23, 59, 59}), (DateTime{2027, 1, 1, 0, 0, 0}));
    // Months compare as numbers. Compared as text, 10 would come before 2.
    EXPECT_LT((DateTime{2026, 2, 1, 0, 0, 0}), (DateTime{2026, 10, 1, 0, 0, 0}));
    EXPECT_GT((DateTime{2026, 1, 1, 0, 0, 1}), (DateTime{2026, 1, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 1, 1, 0, 0, 0}), (DateTime{2026, 1, 1, 0, 0, 0}));
}

TEST(FixedLocalClock, AdvanceRollsOverTheCalendar) {
    constexpr int64_t kDay = 86400;
    // A span of 365 days from 1 January reaches the next 1 January in 2026 but only 31 December in
    // 2024. Going back a day and 60 seconds from 1 March 00:00:30 first gives 28 February
    // 00:00:30, then 27 February 23:59:30. The last row crosses the start of 1970, where a count
    // of Unix seconds changes sign.
    const struct {
        DateTime start;
        int64_t seconds;
        DateTime expected;
    } cases[] = {
        {{2026, 3, 4, 10, 0, 0}, 0, {2026, 3, 4, 10, 0, 0}},
        {{2026, 3, 4, 10, 59, 59}, 1, {2026, 3, 4, 11, 0, 0}},
        {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {{2026, 1, 31, 12, 0, 0}, kDay, {2026, 2, 1, 12, 0, 0}},
        {{2026, 4, 30, 0, 0, 0}, kDay, {2026, 5, 1, 0, 0, 0}},
        {{2024, 2, 28, 6, 0, 0}, kDay, {2024, 2, 29, 6, 0, 0}},
        {{2027, 2, 28, 6, 0, 0}, kDay, {2027, 3, 1, 6, 0, 0}},
        {{1900, 2, 28, 0, 0, 0}, kDay, {1900, 3, 1, 0, 0, 0}},
        {{2000, 2, 28, 0, 0, 0}, kDay, {2000, 2, 29, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, 365 * kDay, {2027, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, 365 * kDay, {2024, 12, 31, 0, 0, 0}},
        {{2027, 1, 1, 0, 0, 0}, -1, {2026, 12, 31, 23, 59, 59}},
        {{2026, 3, 1, 0, 0, 30}, -kDay - 60, {2026, 2, 27, 23, 59, 30}},
        {{1969, 12, 31, 23, 0, 0}, 3600, {1970, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // A new clock for each row, so no row starts from where the one before it ended.
        FixedLocalClock clock(c.start);
        clock.advanceSeconds(c.seconds);
        EXPECT_EQ(clock.now(), c.expected)
            << show(c.start) << " + " << c.seconds << " gave " << show(clock.now());
    }

    FixedLocalClock clock;
    clock.set({2026, 12, 22, 18, 46, 3});
    EXPECT_EQ(Culture::enUS().format(clock.now()), "12/22/2026 6:46:03 PM");
}

}  // namespace
}  // namespace tn
