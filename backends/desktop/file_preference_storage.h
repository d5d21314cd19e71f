#pragma once
// Preferences kept in one file. Writes go to PATH.tmp in the same directory, are synced, and
// then renamed over PATH, so a crash leaves either the old or the new file. Missing parent
// directories are created (mode 0700); the file itself is private to the user (0600).
// Only a regular file is ever read, replaced or moved aside: anything else at PATH (a device,
// a pipe, a folder) is refused and left as it is.

#include <string>
#include <string_view>

#include "engine/platform/preference_storage.h"

namespace tn {

class FilePreferenceStorage : public PreferenceStorage {
public:
    // Failures to inject, for tests of the write path.
    struct Faults {
        bool failBeforeRename = false;  // the temp file is written and synced, then "power goes"
    };

    explicit FilePreferenceStorage(std::string path);
    FilePreferenceStorage(std::string path, Faults faults);

    ReadResult read() override;
    bool write(std::string_view bytes, std::string& error) override;
    // Renames the regular file to PATH.corrupt-<n>, with the first n from 1 that is not taken.
    bool moveAside(std::string& movedTo, std::string& error) override;
    std::string describe() const override { return path_; }

    // Reads larger than this are refused: a preference file is a few hundred bytes.
    static constexpr size_t kMaxFileBytes = 1 << 20;

private:
    std::string path_;
    Faults faults_;
};

}  // namespace tn
