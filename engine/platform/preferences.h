#pragma once
// The game's key-value preference store: typed values (32-bit int, float, string) kept in
// memory and written to a PreferenceStorage on flush.
//
// Stored document (UTF-8 JSON, keys sorted so the file is stable):
//   {"values":{"BestScore":{"int":8},"Volume":{"float":0.5},"PlayerName":{"string":"..."}},
//    "version":1}
// A float is a JSON number that reads back to the identical float; the non-finite values are
// the strings "nan", "inf" and "-inf".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/preference_storage.h"

namespace tn {

class Preferences {
public:
    using Warn = std::function<void(const std::string&)>;

    // Without storage the store lives in memory only and flush succeeds without writing.
    explicit Preferences(std::unique_ptr<PreferenceStorage> storage = nullptr);

    // Replaces the values with the stored ones. Nothing stored yet: empty, silently. A stored
    // document that cannot be read or understood is moved aside, reported in one warning line,
    // and the store starts empty. A document with some unreadable values keeps every value it
    // can read: the damaged file is moved aside, what was kept is written back at once, and one
    // warning line names the dropped keys. Storage that refuses (what is there is not a file of
    // ours) is warned about once and dropped: the store keeps to memory from then on.
    void load(const Warn& warn);

    bool hasKey(std::string_view key) const;
    // The key holds a value of that type.
    bool hasInt(std::string_view key) const;
    bool hasFloat(std::string_view key) const;
    bool hasString(std::string_view key) const;
    // A key that is absent or holds another type gives the default.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // A set replaces the key's value, whatever type it had.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    // Bytes that are not valid UTF-8 are written to storage as U+FFFD.
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every value to storage; on failure warns once and returns false, the stored
    // document being left as it was. What storage already holds (as loaded or last written) is
    // not written again.
    bool flush(const Warn& warn);

private:
    using Stored = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Stored, std::less<>>;

    template <typename T>
    const T* find(std::string_view key) const;
    void keepWhatCouldBeRead(const std::vector<std::string>& dropped, const Warn& warn);

    std::unique_ptr<PreferenceStorage> storage_;
    Values values_;
    std::optional<std::string> stored_;  // the document storage holds, when known
};

}  // namespace tn
