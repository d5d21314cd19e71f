#pragma once
// Preferences kept in one file. Writes go to a temporary file of a name of their own in the
// same directory (PATH.tmp-XXXXXX), are synced, and then renamed over PATH, so a crash leaves
// either the old or the new file. Missing parent directories are created (mode 0700); the file
// itself is private to the user (0600).
//
// One running copy of the game writes at a time: the first to claim the file holds an advisory
// lock on PATH.lock for as long as it lives; a second copy may read the file but never writes
// it. Temporary files that a crash left behind are removed when the lock is taken.
//
// Only a regular file is ever read, replaced or moved aside: anything else at PATH (a device,
// a pipe, a folder) is refused and left as it is.

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/preference_storage.h"

namespace tn {

class FilePreferenceStorage : public PreferenceStorage {
public:
    // Failures to inject, for tests of the read and write paths.
    struct Faults {
        bool failBeforeRename = false;  // the temp file is written and synced, then "power goes"
        int readError = 0;              // reading the file fails with this errno (EIO, EACCES)
        int writeError = 0;             // writing any bytes fails with this errno (ENOSPC)
        // Called at each step that changes the disk (see the step names in the .cpp), e.g.
        // to kill the process right there.
        std::function<void(std::string_view step)> atStep = nullptr;
    };

    explicit FilePreferenceStorage(std::string path);
    FilePreferenceStorage(std::string path, Faults faults);
    ~FilePreferenceStorage() override;
    FilePreferenceStorage(const FilePreferenceStorage&) = delete;
    FilePreferenceStorage& operator=(const FilePreferenceStorage&) = delete;

    // Takes the lock (once). Free when it cannot be had for another reason than a running copy
    // holding it (a read-only folder, a file system without locks): the writes say why.
    bool claim(std::string& why) override;
    ReadResult read() override;
    // Claims first: a copy that does not hold the lock fails without touching anything.
    bool write(std::string_view bytes, std::string& error) override;
    // Writes the bytes to PATH.corrupt-<n>, with the first n from 1 that is not taken.
    bool keepCopy(std::string_view bytes, std::string& keptAt, std::string& error) override;
    // Renames the regular file to PATH.corrupt-<n>, with the first n from 1 that is not taken.
    bool moveAside(std::string& movedTo, std::string& error) override;
    std::string describe() const override { return path_; }

    // Reads larger than this are refused: a preference file is a few hundred bytes.
    static constexpr size_t kMaxFileBytes = 1 << 20;

private:
    void step(std::string_view name) const;
    // Writes the bytes to a fresh temporary file, syncs it and renames it to `target`.
    bool writeAndRename(std::string_view bytes, const std::string& target, std::string& error);
    void removeStaleTemps() const;

    std::string path_;
    Faults faults_;
    int lock_ = -1;  // the open lock file while this copy holds it
    bool busy_ = false;
};

}  // namespace tn
