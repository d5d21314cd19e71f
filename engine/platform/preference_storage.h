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
        std::string error;  // set when Failed or Refused
    };

    // Takes the storage for this run's writes, so that two running copies of the program never
    // write over each other: false, with the reason, when another copy holds it (that copy
    // keeps writing; this one may still read). Storage that is never shared is always free.
    virtual bool claim(std::string& why) {
        (void)why;
        return true;
    }
    // Missing means nothing has been stored yet; Failed means something is there but could
    // not be read whole (it may be fine: it must not be taken for damage); Refused means what
    // is there is not the storage's to read or replace (a device, a pipe, a folder). In both
    // of the last cases it is left alone, and the store keeps to memory.
    virtual ReadResult read() = 0;
    // Replaces the stored bytes atomically: afterwards the old or the new contents, never a mix.
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Keeps a copy of damaged bytes beside the store, for inspection, without touching what is
    // stored; returns where the copy went. A storage keeps only so many such copies.
    virtual bool keepCopy(std::string_view bytes, std::string& keptAt, std::string& error) = 0;
    // Moves a stored document that is of no use at all out of the way; returns where it went.
    virtual bool moveAside(std::string& movedTo, std::string& error) = 0;
    virtual std::string describe() const = 0;  // e.g. the file path, for messages
};

}  // namespace tn
