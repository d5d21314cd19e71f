/*
 * Keeps one preference file through POSIX calls, guarded by an advisory lock on a file beside it.
 * write() and keepCopy() meet in writeAndRename(), which fills and syncs a temporary file, renames
 * it and syncs the folder; moveAside() renames the preference file itself. These three go through
 * claim() before they touch the file, while read() works without the lock. Failures come back as
 * text made from errno, so the order of calls around an error matters.
 */
#include "backends/desktop/file_preference_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tn {

namespace {

// Bounds the search for a free copy name, so that keepCopy() and moveAside() give up with an error
// in the end.
constexpr int kMaxCorruptCopies = 10000;

// Owns one descriptor and closes it on every way out of a scope. It cannot be copied, since two
// owners would close the same number twice. A negative number is allowed and means that opening
// failed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now so that a late write error is seen; false with errno set on failure.
    bool close() {
        // The field is cleared even if closing fails, so the destructor cannot close a number that
        // may by then belong to another file.
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads errno, so it must be called right after the failing call, before another one can change
// the value.
std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// "prefs.json" gives ".", "/prefs.json" gives "/" and "/a/prefs.json" gives "/a".
std::string parentDirectory(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the missing parts from the top down. For "/a/b" the loop stops at end 2 and 4 and so
// tries "/a", then "/a/b"; starting at 1 keeps the leading slash from giving an empty prefix.
bool makeDirectories(const std::string& dir, std::string& error) {
    if (isDirectory(dir)) return true;
    for (size_t end = 1; end <= dir.size(); ++end) {
        if (end < dir.size() && dir[end] != '/') continue;
        const std::string prefix = dir.substr(0, end);
        if (::mkdir(prefix.c_str(), 0700) == 0) continue;
        // A part that exists already is fine, also when another process made it a moment ago or it
        // is a link to a folder.
        if (errno == EEXIST && isDirectory(prefix)) continue;
        // Something else holds the name; "not a directory" tells the user more than "file exists".
        if (errno == EEXIST) errno = ENOTDIR;
        error = failure("cannot create directory", prefix);
        return false;
    }
    return true;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One write may take only part of the bytes: if 100 of 300 go out, the next round sends the other
// 200. An interrupted call is repeated. Empty input succeeds without a write, even with an
// injected error.
bool writeAll(int fd, std::string_view bytes, int injectedError) {
    if (injectedError != 0 && !bytes.empty()) {
        errno = injectedError;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename changes the folder, not the file's data, so the folder needs a sync of its own.
bool syncDirectory(const std::string& dir, std::string& error) {
    FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        error = failure("cannot open directory", dir);
        return false;
    }
    // Some file systems cannot sync a directory; the rename is then as durable as it gets.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        error = failure("cannot sync directory", dir);
        return false;
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat st {};
    // Links are not followed, so a dangling link counts as taken. So does a path that cannot be
    // looked at: only a clear "no such file" frees a name.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Something that is there and is not a regular file (links followed): what it is, else null.
const char* notARegularFile(const std::string& path) {
    struct stat st {};
    // A failed stat also gives null, so a file that does not exist yet can be written; other
    // troubles are left to the later steps to report.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
    return kindOf(st.st_mode);
}

}  // namespace

FilePreferenceStorage::FilePreferenceStorage(std::string path)
    : FilePreferenceStorage(std::move(path), Faults{}) {}

FilePreferenceStorage::FilePreferenceStorage(std::string path, Faults faults)
    : path_(std::move(path)), faults_(std::move(faults)) {}

FilePreferenceStorage::~FilePreferenceStorage() {
    if (lock_ >= 0) ::close(lock_);  // the lock goes with it
}

void FilePreferenceStorage::step(std::string_view name) const {
    if (faults_.atStep) faults_.atStep(name);
}

// Returns false only when another copy holds the lock. True may also mean that no lock could be
// had; lock_ then stays -1 and the next call tries again.
bool FilePreferenceStorage::claim(std::string& why) {
    if (lock_ >= 0) return true;
    // A refusal is remembered: this object does not try again, even if the other copy has ended
    // since.
    if (busy_) {
        why = "in use by another running copy of the game";
        return false;
    }
    std::string ignored;
    if (path_.empty() || !makeDirectories(parentDirectory(path_), ignored)) return true;
    const std::string lockPath = path_ + ".lock";
    // Closed on exec, so a child process cannot inherit the descriptor and keep the lock alive
    // after the game has gone.
    const int fd =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return true;  // a folder we may not write: the writes will say so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Taken before the close below, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (!held) return true;  // no locks on this file system: as before locks
        busy_ = true;
        why = "in use by another running copy of the game";
        return false;
    }
    lock_ = fd;
    // Only safe to do with the lock held, as the files removed could otherwise belong to a write
    // in progress.
    removeStaleTemps();
    return true;
}

// Only the copy holding the lock writes temporary files, so any that are there now were left
// by a copy that died in the middle of a write.
void FilePreferenceStorage::removeStaleTemps() const {
    const std::string dir = parentDirectory(path_);
    const std::string prefix = baseName(path_) + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        // The name must end at the prefix or go on with '-': "prefs.json.tmp" and
        // "prefs.json.tmp-ab12cd" are removed, "prefs.json.tmpl" stays.
        if (name.size() != prefix.size() && name[prefix.size()] != '-') continue;
        ::unlink((dir + "/" + std::string(name)).c_str());
    }
    ::closedir(d);
}

PreferenceStorage::ReadResult FilePreferenceStorage::read() {
    ReadResult result;
    // Non-blocking, so a pipe at the path cannot hold the start up; a regular file reads as ever.
    FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        // A missing file is no failure: the result goes back as it was constructed, without an
        // error text.
        if (errno == ENOENT) return result;
        result.status = ReadStatus::Failed;
        result.error = failure("cannot open", path_);
        return result;
    }
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the file checked is the very one
    // read below, even if the path is replaced in between.
    if (::fstat(fd.get(), &st) != 0) {
        result.status = ReadStatus::Failed;
        result.error = failure("cannot look at", path_);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::Refused;
        result.error = std::string(kindOf(st.st_mode)) + ", not a regular file";
        return result;
    }

    std::string bytes;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (faults_.readError != 0) {
            errno = faults_.readError;
            n = -1;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadStatus::Failed;
            result.error = failure("cannot read", path_);
            return result;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // Checked after each block, so memory use stays bounded even if the file grows while it is
        // read. Exactly 1048576 bytes still pass; one more fails.
        if (bytes.size() > kMaxFileBytes) {
            result.status = ReadStatus::Failed;
            result.error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return result;
        }
    }
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

// The target is the preference file or a copy beside it. The temporary file is named after path_
// in both cases, so it shares the target's folder, as an atomic rename needs, and
// removeStaleTemps() can find it after a crash.
bool FilePreferenceStorage::writeAndRename(std::string_view bytes, const std::string& target,
                                           std::string& error) {
    const std::string dir = parentDirectory(target);
    std::string temp = path_ + ".tmp-XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));  // a name of its own, private to the user
    if (!fd.valid()) {
        // The name is spelled out again because mkstemp works on the characters of temp itself.
        error = failure("cannot create", path_ + ".tmp-XXXXXX");
        return false;
    }
    step("temp created");
    // Callers pass a finished message, so the unlink cannot disturb the errno it was made from.
    auto abandon = [&temp, &error](const std::string& message) {
        error = message;
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAll(fd.get(), bytes, faults_.writeError))
        return abandon(failure("cannot write", temp));
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    if (::fsync(fd.get()) != 0) return abandon(failure("cannot sync", temp));
    if (!fd.close()) return abandon(failure("cannot close", temp));
    step("temp written");
    if (faults_.failBeforeRename) return abandon("interrupted before replacing " + target);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon(failure("cannot replace", target));
    step("renamed");
    // The target already has its new content here, so false means that the rename may not outlast
    // a crash, not that the old file is still in place.
    if (!syncDirectory(dir, error)) return false;
    step("directory synced");
    return true;
}

bool FilePreferenceStorage::write(std::string_view bytes, std::string& error) {
    if (path_.empty()) {
        error = "no preference file path";
        return false;
    }
    // Comes before the folders and the lock, so that a refused path causes nothing to be created.
    if (const char* kind = notARegularFile(path_)) {
        error = path_ + " is " + kind + ", not a regular file; it is left as it is";
        return false;
    }
    if (!makeDirectories(parentDirectory(path_), error)) return false;
    if (!claim(error)) return false;
    return writeAndRename(bytes, path_, error);
}

bool FilePreferenceStorage::keepCopy(std::string_view bytes, std::string& keptAt,
                                     std::string& error) {
    if (!claim(error)) return false;
    // Earlier copies are never overwritten: with .corrupt-1 and .corrupt-2 present, this one
    // becomes .corrupt-3.
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        if (exists(candidate)) continue;
        // Nobody else makes copies while this copy holds the lock, so the name stays free.
        if (!writeAndRename(bytes, candidate, error)) return false;
        keptAt = candidate;
        return true;
    }
    error = "no free name for a copy of " + path_;
    return false;
}

bool FilePreferenceStorage::moveAside(std::string& movedTo, std::string& error) {
    struct stat st {};
    // Unlike in read() and write(), a missing file is an error here, as there is nothing to move.
    if (::stat(path_.c_str(), &st) != 0) {
        error = failure("cannot move aside", path_);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {  // never rename what the game did not write
        error = path_ + " is " + kindOf(st.st_mode) + ", not a regular file; it is left as it is";
        return false;
    }
    if (!claim(error)) return false;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        // rename would silently replace an existing file, so a taken name has to be skipped first.
        if (exists(candidate)) continue;
        if (::rename(path_.c_str(), candidate.c_str()) != 0) {
            error = failure("cannot rename", path_);
            return false;
        }
        step("moved aside");
        movedTo = candidate;
        return true;
    }
    error = "no free name for a copy of " + path_;
    return false;
}

}  // namespace tn
