#pragma once
// Where the preference bytes live. Each backend provides one (a file, browser storage, ...);
// the store above it knows nothing about paths or the OS.

#include <string>
#include <string_view>

namespace tn {

class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;

    enum class ReadStatus { Ok, Missing, Failed, Refused };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;  // set when Ok
        std::string error;  // set when Failed
    };

    // Missing means nothing has been stored yet; Failed means something is there but
    // could not be read; Refused means what is there is not the storage's to read or replace
    // (a device, a pipe, a folder): it is left alone, and the store keeps to memory.
    virtual ReadResult read() = 0;
    // Replaces the stored bytes atomically: afterwards the old or the new contents, never a mix.
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Moves an unreadable file out of the way (kept for inspection); returns where it went.
    virtual bool moveAside(std::string& movedTo, std::string& error) = 0;
    virtual std::string describe() const = 0;  // e.g. the file path, for messages
};

}  // namespace tn
