#include "engine/core/json_quick_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/core/number_text.h"

namespace tn {

namespace {

using Json = nlohmann::json;

// Deeper than any data file nests. Past it the general reader decides, so that the documents
// this reader gives stay shallow enough for whatever walks them recursively.
constexpr std::size_t kDeepest = 200;

// True when `text` holds a UTF-16 surrogate written out as UTF-8 (ED A0..BF ..). The reader
// checks the bytes of the file itself, so only a lone \u escape can put one here; the general
// reader refuses such text, so the quick one leaves it.
bool holdsSurrogate(const char* text, std::size_t length) {
    for (std::size_t i = 0; i + 1 < length; ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xED &&
            static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    }
    return false;
}

// Whether every byte is below 0x80, eight at a time.
bool isAscii(std::string_view text) {
    std::size_t i = 0;
    std::uint64_t high = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080ull) == 0;
}

// Builds the document from the reader's events, in the general reader's types: an integer
// without a minus as unsigned, with one as signed, anything else a double.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool Null() { return put(Json(nullptr)); }
    bool Bool(bool value) { return put(Json(value)); }
    bool Int(int value) { return put(Json(static_cast<std::int64_t>(value))); }
    bool Uint(unsigned value) { return put(Json(static_cast<std::uint64_t>(value))); }
    bool Int64(std::int64_t value) { return put(Json(value)); }
    bool Uint64(std::uint64_t value) { return put(Json(value)); }
    bool Double(double value) { return put(Json(value)); }
    // Numbers come as their text: the reader's own conversion of a zero with an exponent
    // ("0e-50") is wrong. Out of range, the general reader decides.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
            if (*text == '-') {
                std::int64_t value = 0;
                const auto [stop, ec] = std::from_chars(text, end, value);
                return ec == std::errc() && stop == end && put(Json(value));
            }
            std::uint64_t value = 0;
            const auto [stop, ec] = std::from_chars(text, end, value);
            return ec == std::errc() && stop == end && put(Json(value));
        }
        double value = 0.0;
        return readKnownDecimal(std::string_view(text, length), value) && put(Json(value));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (holdsSurrogate(text, length)) return false;
        return put(Json(std::string(text, length)));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (holdsSurrogate(text, length)) return false;
        // A repeated key takes the slot of the first and keeps the last value, as in the
        // general reader.
        pendingSlot_ = &(*open_.back())[std::string(text, length)];
        return true;
    }
    bool StartObject() { return open(Json::object()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Json::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // Where the next value goes: the root, the end of the open list, or the pending key's slot.
    Json* place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *pendingSlot_ = std::move(value);
        return pendingSlot_;
    }
    bool put(Json&& value) {
        place(std::move(value));
        return true;
    }
    // A list's element or an object's slot does not move while its own children are read.
    bool open(Json&& empty) {
        if (open_.size() >= kDeepest) return false;
        open_.push_back(place(std::move(empty)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    Json* pendingSlot_ = nullptr;
};

}  // namespace

bool readJsonQuickly(std::string_view text, nlohmann::json& out) {
    // Strict JSON, UTF-8 checked, numbers as text, read without recursion. A text all ASCII is
    // UTF-8 throughout, so it is not checked again byte by byte in every string.
    constexpr unsigned kFlags =
        rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
    rapidjson::MemoryStream stream(text.data(), text.size());
    DocumentBuilder builder(out);
    rapidjson::Reader reader;
    if (isAscii(text)) return !reader.Parse<kFlags>(stream, builder).IsError();
    return !reader.Parse<kFlags | rapidjson::kParseValidateEncodingFlag>(stream, builder).IsError();
}

}  // namespace tn
