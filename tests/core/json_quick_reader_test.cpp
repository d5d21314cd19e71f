// The quick reader of data files gives the very document of the general reader (values, their
// number types, key order, a repeated key's last value), refuses every text the general reader
// refuses, and reads every data file of the game itself.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/content_packs.h"
#include "engine/core/json_quick_reader.h"

namespace tn::test {
namespace {

using Json = nlohmann::json;

// Equal values of equal types all the way down (5 unsigned is not 5 signed, -0.0 is not 0.0).
bool sameDocument(const Json& a, const Json& b, std::string& where) {
    // Types are compared first because the library's own == converts between number types and
    // would take 5 unsigned and 5 signed as equal.
    if (a.type() != b.type()) {
        where = a.dump() + " is a " + a.type_name() + ", " + b.dump() + " a " + b.type_name();
        return false;
    }
    if (a.is_array()) {
        // The comma expression fills in where and then returns false.
        if (a.size() != b.size()) return where = a.dump() + " vs " + b.dump(), false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameDocument(a[i], b[i], where)) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return where = a.dump() + " vs " + b.dump(), false;
        // The library keeps an object's keys sorted, so walking both in step pairs equal keys. The
        // sizes are equal by now, so ib cannot run past its end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameDocument(ia.value(), ib.value(), where)) {
                // A difference in the values has already been described by the inner call and must
                // not be overwritten; only differing keys leave where empty. Callers therefore
                // have to pass it in empty.
                if (where.empty()) where = "key " + ia.key() + " vs " + ib.key();
                return false;
            }
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        // Comparing the bits tells -0.0 from 0.0, which == does not, and shows a rounding that is
        // off in the last bit.
        if (std::memcmp(&x, &y, sizeof x) == 0) return true;
    } else if (a == b) {
        return true;
    }
    where = a.dump() + " vs " + b.dump();
    return false;
}

// What the quick reader must do with a text.
// Leaves: the general reader takes it and the quick one must not (a document too deep to walk).
enum class Quick { Reads, MayLeave, Leaves, Refuses };

// One text, the name shown when it fails, and what is asked of the quick reader.
struct Case {
    const char* what;
    std::string text;
    Quick quick;
};

std::string nested(int depth) {
    // nested(2) is "[[]]": always a valid document, with an empty list innermost.
    return std::string(depth, '[') + std::string(depth, ']');
}

// A list of numbers of every shape in a double's normal range: up to 20 digits before and
// after the point, with and without a sign and an exponent.
std::string manyNumbers() {
    // A fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937 random(20);
    const auto upTo = [&](int n) {
        // Both ends are included: upTo(19) gives 0 to 19.
        return static_cast<int>(random() % static_cast<unsigned>(n + 1));
    };
    const auto digits = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += static_cast<char>('0' + random() % 10);
        return out;
    };
    std::string out = "[";
    for (int i = 0; i < 3000; ++i) {
        if (i > 0) out += ',';
        const bool fraction = random() % 4 != 0, exponent = random() % 2 != 0;
        if (random() % 2) out += '-';
        // Whole numbers stay within 64 bits, as an integer's type is what is compared.
        const std::string whole = digits(upTo(fraction || exponent ? 20 : 18));
        // JSON allows neither an empty whole part nor a leading zero before other digits, so ""
        // and "0427" both become "0".
        out += whole.empty() || whole[0] == '0' ? "0" : whole;
        // At least one digit, as a point with nothing after it would make the whole list invalid.
        if (fraction) out += "." + digits(1 + upTo(19));
        // Exponents run from -280 to 280. With 20 digits before the point a number stays under
        // 1e300, and the smallest one above zero, 1e-20 times 1e-280, is 1e-300, so none leaves a
        // double's normal range.
        if (exponent) out += "e" + std::to_string(upTo(560) - 280);
    }
    return out + "]";
}

// Numbers as data files write them: a few digits, a small power of ten.
std::string shortNumbers() {
    std::mt19937 random(21);
    std::string out = "[";
    for (int i = 0; i < 3000; ++i) {
        if (i > 0) out += ',';
        if (random() % 2) out += '-';
        // Made from a number and not digit by digit, so it never has a leading zero.
        out += std::to_string(random() % 1000);
        if (random() % 4 != 0) {
            out += '.';
            for (unsigned n = 1 + random() % 8; n > 0; --n)
                out += static_cast<char>('0' + random() % 10);
        }
        // Gives -30 to 29. The cast comes before the subtraction because the generator's values
        // are unsigned, and 5 - 30 would wrap round to a huge number.
        if (random() % 3 == 0) out += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
    }
    return out + "]";
}

const std::vector<Case>& cases() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The texts that may be left are valid but awkward ones: 9007199254740993.0 is
    // 2^53 + 1, halfway between two doubles, and 18446744073709551616 is 2^64, one more than 64
    // bits can hold.
    static const std::vector<Case> all = {
        {"object, keys out of order", R"({"b":1,"a":[true,false,null],"c":{}})", Quick::Reads},
        {"white space around", " \t\r\n[ 1 ,\n2 ] \n", Quick::Reads},
        {"a text alone", R"("just text")", Quick::Reads},
        {"a repeated key", R"({"a":1,"b":2,"a":[3]})", Quick::Reads},
        {"nested lists", "[[[],[{}]],[[[1]]]]", Quick::Reads},
        {"unsigned", "[0,42,18446744073709551615]", Quick::Reads},
        {"signed", "[-0,-7,-9223372036854775808]", Quick::Reads},
        {"numbers of every shape", manyNumbers(), Quick::Reads},
        {"short numbers", shortNumbers(), Quick::Reads},
        {"integers at 18, 19 and 20 digits",
         "[-999999999999999999,-9223372036854775807,9999999999999999999,12345678901234567890]",
         Quick::Reads},
        {"zeros with an exponent", "[0e-50,-0e-90,0E+300,0.0e5,-0.000e-7]", Quick::Reads},
        {"doubles at the edge of exact", "[1e22,1e23,-1.5,123456789012345.6,1234567890123456.7]",
         Quick::Reads},
        {"powers of ten at the edge of exact",
         "[1e-22,1.0e-23,9e22,9.5e21,123e-24,9007199254740992.0,9007199254740992e-22,"
         "0.000000000000000000001,1000000000000000000000.0,12345678901234567e-3]",
         Quick::Reads},
        {"doubles", "[0.1,-0.0,1e3,1E+3,2.5e-3,0.30000000000000004,1.7976931348623157e308]",
         Quick::Reads},
        {"doubles rounded halfway", "[9007199254740993.0,0.1e1,123456789012345678901234567890]",
         Quick::MayLeave},
        {"escapes", R"("q\" b\\ s\/ \b\f\n\r\t end")", Quick::Reads},
        {"unicode escapes", R"(["\u00e9\u20AC","\ud83d\ude00","\u0000"])", Quick::Reads},
        {"UTF-8 as written", "[\"é\",\"€\",\"😀\",\"\xF4\x8F\xBF\xBF\"]", Quick::Reads},
        {"past unsigned", "18446744073709551616", Quick::MayLeave},
        {"past signed", "-9223372036854775809", Quick::MayLeave},
        {"past a double", "[1e400]", Quick::Refuses},
        {"under a double", "[1e-400,4.9e-324,2.2250738585072011e-308]", Quick::MayLeave},
        {"byte-order mark", "\xEF\xBB\xBF{}", Quick::MayLeave},
        {"nested deep", nested(5000), Quick::Leaves},
        {"nested as deep as it reads", nested(200), Quick::Reads},
        {"empty", "", Quick::Refuses},
        {"only space", "  \n", Quick::Refuses},
        {"object not closed", R"({"a":1)", Quick::Refuses},
        {"trailing comma in a list", "[1,]", Quick::Refuses},
        {"trailing comma in an object", R"({"a":1,})", Quick::Refuses},
        {"no colon", R"({"a" 1})", Quick::Refuses},
        {"key not text", "{1:2}", Quick::Refuses},
        {"no comma", "[1 2]", Quick::Refuses},
        {"two documents", "{} {}", Quick::Refuses},
        {"after the document", "[1]x", Quick::Refuses},
        {"leading zero", "01", Quick::Refuses},
        {"no digits after the point", "1.", Quick::Refuses},
        {"no digits before the point", ".5", Quick::Refuses},
        {"minus alone", "[-]", Quick::Refuses},
        {"no exponent digits", "1e+", Quick::Refuses},
        {"plus sign", "+1", Quick::Refuses},
        {"not a number", "[NaN,Infinity]", Quick::Refuses},
        {"words cut short", "[tru]", Quick::Refuses},
        {"words cut short at the end", "nul", Quick::Refuses},
        {"text not closed", R"("abc)", Quick::Refuses},
        {"control byte in text", "\"a\x01\"", Quick::Refuses},
        {"line break in text", "\"a\nb\"", Quick::Refuses},
        {"unknown escape", R"("\q")", Quick::Refuses},
        {"short unicode escape", R"("\u12")", Quick::Refuses},
        {"lone high surrogate", R"("\ud800")", Quick::Refuses},
        {"lone low surrogate", R"("\udc00")", Quick::Refuses},
        {"high surrogate then no low", R"("\ud800\u0041")", Quick::Refuses},
        {"overlong UTF-8", "\"\xC0\x80\"", Quick::Refuses},
        {"UTF-8 surrogate", "\"\xED\xA0\x80\"", Quick::Refuses},
        {"UTF-8 past U+10FFFF", "\"\xF4\x90\x80\x80\"", Quick::Refuses},
        {"UTF-8 cut short", "\"\xE2\x82\"", Quick::Refuses},
        {"UTF-8 continuation alone", "\"\x80\"", Quick::Refuses},
        {"UTF-8 cut short after long plain text",
         "[\"abcdefghijklmnopqrstuvwxyz\",\"abcdefghijklmnop\xE2\x82\",\"abcdefgh\"]",
         Quick::Refuses},
    };
    return all;
}

TEST(JsonQuickReader, GivesTheGeneralReadersDocumentOrLeavesTheText) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // With exceptions turned off, a broken text gives a discarded value instead of throwing,
        // and so can be told apart here.
        const Json general = Json::parse(c.text, nullptr, false);
        Json quick;
        const bool read = readJsonQuickly(c.text, quick);
        if (c.quick == Quick::Refuses) {
            // Checks the table itself: a text listed as refused must be one that the general
            // reader refuses too. Nothing is left to compare after that, hence the continue.
            ASSERT_TRUE(general.is_discarded()) << "a broken case: the general reader takes it";
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_FALSE(general.is_discarded()) << "a broken case: the general reader refuses it";
        // For MayLeave neither of these two checks applies. Such a text may be read or left, but
        // if it is read, the comparison below still has to hold.
        if (c.quick == Quick::Reads) {
            EXPECT_TRUE(read);
        }
        if (c.quick == Quick::Leaves) {
            EXPECT_FALSE(read);
        }
        std::string where;
        // A text that was left has no document to compare.
        if (read) {
            EXPECT_TRUE(sameDocument(quick, general, where)) << where;
        }
    }
}

TEST(JsonQuickReader, ReadsEveryDataFileOfTheGameAsTheGeneralReader) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TIDYNEST_ASSET_DIR)) {
        // The extension must match exactly, so a name ending in ".JSON" is passed over.
        if (entry.path().extension() != ".json") continue;
        std::string text;
        ASSERT_TRUE(readWholeFile(entry.path().string(), text)) << entry.path();
        Json quick;
        // Stricter than the table above: no file of the game may be left to the general reader,
        // even where leaving it would be allowed.
        ASSERT_TRUE(readJsonQuickly(text, quick)) << entry.path();
        std::string where;
        // This parse throws on a broken text, unlike the one in the test above, and so fails the
        // test as well.
        EXPECT_TRUE(sameDocument(quick, Json::parse(text), where)) << entry.path() << ": " << where;
        ++files;
    }
    // Keeps the test from passing on a folder that holds few data files or none.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace tn::test
