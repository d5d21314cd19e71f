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

    // Replaces the values with the stored ones. Nothing stored yet: empty, silently.
    // - A stored document that is no document at all is moved aside, reported in one warning
    //   line, and the store starts empty.
    // - A document with some unreadable values keeps every value it can read: those are
    //   written back at once (atomically, as every flush), a copy of the damaged document is
    //   kept aside first, and one warning line names the dropped keys. A crash or a full disk
    //   at any point of this leaves the kept values stored.
    // - Storage that refuses (what is there is not ours), a read that fails (an I/O error, a
    //   file we may not read) and storage another running copy holds are each warned about
    //   once; what is there is left as it is and the store keeps to memory from then on (it
    //   still starts with what the other copy stored).
    void load(const Warn& warn);

    // Why the player's progress is not being kept by storage right now (the warning that said
    // so), empty while it is: set when the store keeps to memory after load and while flushes
    // fail. A store made without storage is in memory by choice, and says nothing.
    const std::string& progressNotKept() const { return notKept_; }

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

    // Writes every value to storage; on failure returns false, the stored document being left
    // as it was, and warns (the same warning once, until a flush succeeds again). What storage
    // already holds (as loaded or last written) is not written again.
    bool flush(const Warn& warn);

private:
    using Stored = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Stored, std::less<>>;

    template <typename T>
    const T* find(std::string_view key) const;
    void keepWhatCouldBeRead(const std::string& damaged, const std::vector<std::string>& dropped,
                             const Warn& warn);
    void keepToMemory(const std::string& why, const Warn& warn);

    std::unique_ptr<PreferenceStorage> storage_;
    Values values_;
    std::optional<std::string> stored_;  // the document storage holds, when known
    std::string notKept_;
    std::string lastFlushWarning_;  // said once until a flush succeeds
};

}  // namespace tn
