/*
 * Keeps typed key-value preferences in memory and saves them as a versioned JSON document through
 * a PreferenceStorage. load replaces the memory contents with what can be decoded, and settles
 * whether this run may write at all. Getters and setters then touch only values_, and changes
 * reach the storage when flush runs. stored_ holds the text last known to be in the storage, so
 * flush can skip a write that would change nothing. Once the storage is given up, everything goes
 * on in memory and notKept_ holds the reason.
 */
#include "engine/platform/preferences.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

#include "engine/core/shortest_decimal.h"

namespace tn {

namespace {

using Json = nlohmann::json;
using Stored = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Stored, std::less<>>;

// decodeDocument accepts exactly this number, so raising it makes load treat documents already
// saved as unreadable and move them aside.
constexpr int kDocumentVersion = 1;
// The tags are part of the saved format: under a renamed tag, entries already stored would be
// dropped on load.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

void report(const Preferences::Warn& warn, const std::string& line) {
    if (warn) warn(line);
}

// --- writing ---

// The shortest decimal that reads back to exactly this float, so 0.1f is written as 0.1.
Json encodeFloat(float value) {
    // JSON has no number for NaN or the infinities, so they are written as strings; decodeFloat
    // knows the same three spellings.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0.f ? "inf" : "-inf";
    return shortestDecimal(value);
}

// The tag keeps the type through the round trip: int 5 becomes {"int": 5} and float 5 is stored
// under "float", so each getter finds its own type again.
Json encodeValue(const Stored& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return {{kIntTag, *i}};
    if (const auto* f = std::get_if<float>(&value)) return {{kFloatTag, encodeFloat(*f)}};
    return {{kStringTag, std::get<std::string>(value)}};
}

// Keys are written in sorted order, so equal values give equal text, whatever order they were set
// in. flush relies on this when it compares documents.
std::string encodeDocument(const Values& values) {
    Json encoded = Json::object();
    for (const auto& [key, value] : values)
        encoded[key] = encodeValue(value);
    const Json document = {{"version", kDocumentVersion}, {"values", std::move(encoded)}};
    // With the replace handler, a string that is not valid UTF-8 gets replacement characters; the
    // default handler would throw and nothing would be saved.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// --- reading ---

std::optional<int32_t> decodeInt(const Json& v) {
    // The parser holds non-negative integers as unsigned and negative ones as signed, so each is
    // range-checked in its own type. 2147483647 is accepted; 2147483648 and 5.0 are refused, not
    // wrapped or rounded.
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i >= lo && i <= hi) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

std::optional<float> decodeFloat(const Json& v) {
    if (v.is_number()) {
        const auto d = v.get<double>();
        // The range is checked as a double because converting one beyond float's range is
        // undefined: 1e39 is refused. Whole numbers pass too, so a stored 3 reads as 3.0f.
        if (d >= -FLT_MAX && d <= FLT_MAX) return static_cast<float>(d);
        return std::nullopt;
    }
    if (!v.is_string()) return std::nullopt;
    const auto& text = v.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// An entry is an object with exactly one member: its type tag and the value.
std::optional<Stored> decodeValue(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& tag = member.key();
    const Json& v = member.value();
    if (tag == kIntTag) {
        if (const auto i = decodeInt(v)) return Stored(std::in_place_type<int32_t>, *i);
    } else if (tag == kFloatTag) {
        if (const auto f = decodeFloat(v)) return Stored(std::in_place_type<float>, *f);
    } else if (tag == kStringTag && v.is_string()) {
        return Stored(std::in_place_type<std::string>, v.get<std::string>());
    }
    // Reached by an unknown tag and by a known tag whose value has the wrong type or range.
    return std::nullopt;
}

struct Decoded {
    Values values;
    std::vector<std::string> dropped;  // keys whose value could not be read
};

// Reads a whole document. Nullopt (with `reason`) when it is not one at all; otherwise every
// value that can be read, and the keys of those that cannot.
std::optional<Decoded> decodeDocument(const std::string& text, std::string& reason) {
    std::string where;
    const Json document = parseJsonText(text, where);
    // A failed parse comes back as a discarded value, with the place of the error in `where`.
    if (document.is_discarded()) {
        reason = "not valid JSON, " + where;
        return std::nullopt;
    }
    if (!document.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    const auto version = document.find("version");
    // The integer check comes before the conversion, so a version written as 1.0 or "1" is
    // refused.
    if (version == document.end() || !version->is_number_integer() ||
        version->get<int64_t>() != kDocumentVersion) {
        reason = "missing or unsupported version";
        return std::nullopt;
    }
    const auto encoded = document.find("values");
    if (encoded == document.end() || !encoded->is_object()) {
        reason = "no \"values\" object";
        return std::nullopt;
    }
    Decoded decoded;
    for (auto it = encoded->begin(); it != encoded->end(); ++it) {
        // One bad entry costs only its own key; the others are still read.
        if (auto value = decodeValue(it.value()))
            decoded.values.emplace(it.key(), std::move(*value));
        else
            decoded.dropped.push_back(it.key());
    }
    return decoded;
}

std::string quotedList(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys)
        list += (list.empty() ? "\"" : ", \"") + key + "\"";
    return list;
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferenceStorage> storage)
    : storage_(std::move(storage)) {}

// Starts from a clean state, so values set but not flushed are lost. The storage is read first,
// then claimed, and only a run that holds the claim repairs or moves anything.
void Preferences::load(const Warn& warn) {
    values_.clear();
    stored_.reset();
    notKept_.clear();
    lastFlushWarning_.clear();
    if (!storage_) return;

    auto stored = storage_->read();
    const std::string what = "Preferences " + storage_->describe();
    switch (stored.status) {
        case PreferenceStorage::ReadStatus::Missing:
            // Does not return here: the storage must still be claimed before the first flush
            // creates a document.
            break;
        case PreferenceStorage::ReadStatus::Refused:
            return keepToMemory(what + " refused (" + stored.error + ")", warn);
        case PreferenceStorage::ReadStatus::Failed:
            // Not damage: the file may be whole, and the next start may read it.
            return keepToMemory(what + " could not be read (" + stored.error + ")", warn);
        case PreferenceStorage::ReadStatus::Ok:
            break;
    }

    std::string busy;
    const bool ours = storage_->claim(busy);
    std::optional<Decoded> decoded;
    std::string reason;
    if (stored.status == PreferenceStorage::ReadStatus::Ok)
        decoded = decodeDocument(stored.bytes, reason);
    // Taken before the claim is judged, so a second running copy still sees the saved values,
    // though it cannot save its own.
    if (decoded) values_ = std::move(decoded->values);
    if (!ours) return keepToMemory(what + ": " + busy, warn);  // repairs are the holder's
    if (stored.status == PreferenceStorage::ReadStatus::Missing) return;

    if (decoded && !decoded->dropped.empty()) {
        keepWhatCouldBeRead(stored.bytes, decoded->dropped, warn);
    } else if (decoded) {
        // These are the raw bytes, so a document with the same values but other formatting is
        // rewritten by the next flush.
        stored_ = std::move(stored.bytes);
    } else {
        const std::string line = what + " unreadable (" + reason + ")";
        std::string movedTo;
        std::string error;
        // Whether or not the move succeeds, stored_ stays unset, so the next flush writes a
        // document even if no value was set.
        if (storage_->moveAside(movedTo, error)) {
            report(warn, line + "; moved to " + movedTo + "; starting with empty preferences");
        } else {
            report(warn, line + "; could not move it aside (" + error +
                             "); starting with empty preferences");
        }
    }
}

// Dropping the storage makes each later flush return true without writing, so notKept_ stays set
// until the next load. The caller must build its message first, since describe() needs the
// storage.
void Preferences::keepToMemory(const std::string& why, const Warn& warn) {
    notKept_ = why + "; it is left as it is and progress is kept in memory only";
    report(warn, notKept_);
    storage_.reset();
}

// values_ must already hold the decoded values: they are counted for the message and written back.
// Every outcome is gathered into one line, so the user gets a single warning.
void Preferences::keepWhatCouldBeRead(const std::string& damaged,
                                      const std::vector<std::string>& dropped, const Warn& warn) {
    std::string line = "Preferences " + storage_->describe() + ": dropped the unreadable " +
                       (dropped.size() == 1 ? "value of " : "values of ") + quotedList(dropped) +
                       ", kept the other " + std::to_string(values_.size());
    // The damaged document is copied aside first and the kept values written over it after,
    // atomically: whatever stops this half way, what could be read stays stored.
    std::string keptAt;
    std::string error;
    if (storage_->keepCopy(damaged, keptAt, error))
        line += "; a copy of the damaged file is kept as " + keptAt;
    else
        line += "; could not keep a copy of the damaged file (" + error + ")";
    std::string document = encodeDocument(values_);
    std::string writeError;
    if (storage_->write(document, writeError)) {
        stored_ = std::move(document);
    } else {
        // stored_ stays unset here, so the next flush tries the write again.
        line += "; could not save the rest (" + writeError + ")";
        notKept_ = line;
    }
    report(warn, line);
}

// Null both for an absent key and for one holding another type, so getInt on a float key returns
// the default and converts nothing. The pointer is good only until that entry is changed or
// removed.
template <typename T>
const T* Preferences::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// True for a value of any type, unlike hasInt, hasFloat and hasString.
bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::hasInt(std::string_view key) const {
    return find<int32_t>(key) != nullptr;
}

bool Preferences::hasFloat(std::string_view key) const {
    return find<float>(key) != nullptr;
}

bool Preferences::hasString(std::string_view key) const {
    return find<std::string>(key) != nullptr;
}

int32_t Preferences::getInt(std::string_view key, int32_t def) const {
    const auto* value = find<int32_t>(key);
    return value ? *value : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    const auto* value = find<float>(key);
    return value ? *value : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string(def);
}

// Replaces an existing value whatever its type, so a key has one type at a time.
void Preferences::setInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), Stored(std::in_place_type<int32_t>, value));
}

void Preferences::setFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Stored(std::in_place_type<float>, value));
}

void Preferences::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Stored(std::in_place_type<std::string>, value));
}

void Preferences::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

// The stored document keeps its old values until flush writes the empty set over it.
void Preferences::deleteAll() {
    values_.clear();
}

bool Preferences::flush(const Warn& warn) {
    if (!storage_) return true;
    std::string document = encodeDocument(values_);
    // An unset stored_ equals no document, so the first flush after a missing or unreadable one
    // does write.
    if (document == stored_) return true;
    std::string error;
    if (storage_->write(document, error)) {
        // Updated only after a successful write; after a failure the next flush still sees a
        // difference and tries again.
        stored_ = std::move(document);
        notKept_.clear();
        lastFlushWarning_.clear();
        return true;
    }
    std::string line = "Could not save preferences to " + storage_->describe() + ": " + error;
    // A caller that flushes often is warned once for the same failure. A different error is
    // reported, and so is the same one after a success in between.
    if (line != lastFlushWarning_) report(warn, line);
    notKept_ = line;
    lastFlushWarning_ = std::move(line);
    return false;
}

}  // namespace tn
