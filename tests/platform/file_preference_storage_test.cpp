/*
 * Checks how preference bytes are kept on disk and where the file lives. A write goes to a
 * neighbouring .tmp file that is then renamed over the real one, so a failure before the rename
 * leaves the old contents in place. The tests look at the directory itself after each step, since
 * contents, permissions and leftover files all matter. The path rule is tested apart from the
 * storage, as a plain function of two settings.
 */
#include "backends/desktop/file_preference_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "backends/desktop/default_preference_path.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

using test::fileExists;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Keeps only the permission bits. A failed stat gives 0, which matches none of the expected modes,
// so a missing file fails the check.
mode_t permissionsOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(FilePreferenceStorage, WriteReplacesContentsPrivatelyAndReadsBack) {
    TempDir dir;
    const std::string path = dir.file("data/tidynest/prefs.json");
    FilePreferenceStorage storage(path);
    EXPECT_EQ(storage.read().status, PreferenceStorage::ReadStatus::Missing);
    EXPECT_EQ(storage.describe(), path);

    std::string error;
    // The longer text goes first, so bytes left over from it would show after the shorter second
    // write.
    ASSERT_TRUE(storage.write("first, and longer", error)) << error;
    ASSERT_TRUE(storage.write("second", error)) << error;
    const auto result = storage.read();
    EXPECT_EQ(result.status, PreferenceStorage::ReadStatus::Ok);
    EXPECT_EQ(result.bytes, "second");
    EXPECT_EQ(permissionsOf(path), 0600u);
    // The directory did not exist before, so this mode comes from the write that created it.
    EXPECT_EQ(permissionsOf(dir.file("data")), 0700u);
    EXPECT_FALSE(fileExists(path + ".tmp"));
}

TEST(FilePreferenceStorage, StaleTempFileFromACrashDoesNotBlockTheNextWrite) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    // The leftover is longer than the new text, so writing into it without emptying it first would
    // leave a tail in the final file.
    writeFile(path + ".tmp", "half a docu");
    FilePreferenceStorage storage(path);
    std::string error;
    ASSERT_TRUE(storage.write("whole", error)) << error;
    EXPECT_EQ(readFile(path), "whole");
    EXPECT_FALSE(fileExists(path + ".tmp"));
}

TEST(FilePreferenceStorage, FailuresLeaveTheOldFileAndSayWhy) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeFile(path, "old");

    std::string error;
    // This fault makes the write fail at the last moment before the old file would be replaced.
    FilePreferenceStorage interrupted(path, {.failBeforeRename = true});
    EXPECT_FALSE(interrupted.write("new", error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "old");
    EXPECT_FALSE(fileExists(path + ".tmp"));

    std::string movedTo;
    // The failed write above filled the text, and without clearing it the check for a message
    // would pass by itself.
    error.clear();
    FilePreferenceStorage missing(dir.file("absent.json"));
    EXPECT_FALSE(missing.moveAside(movedTo, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(movedTo.empty());
}

TEST(FilePreferenceStorage, OversizedFileIsRefused) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    // One byte over the limit. The result is Failed and not Missing, so a caller can tell a file
    // it may not read from a first run.
    writeFile(path, std::string(FilePreferenceStorage::kMaxFileBytes + 1, ' '));
    const auto result = FilePreferenceStorage(path).read();
    EXPECT_EQ(result.status, PreferenceStorage::ReadStatus::Failed);
    EXPECT_TRUE(result.bytes.empty());
}

TEST(PreferencePath, FollowsTheXdgRule) {
    // The first setting counts only when it is an absolute path; unset, empty or relative, it
    // gives way to the home directory. Home must be absolute too, and with neither usable the
    // result is an empty path. A trailing slash does not produce a double one.
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/p", "/data/tidynest/prefs.json"},
        {"/data/", "/home/p", "/data/tidynest/prefs.json"},
        {nullptr, "/home/p", "/home/p/.local/share/tidynest/prefs.json"},
        {"", "/home/p", "/home/p/.local/share/tidynest/prefs.json"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tidynest/prefs.json"},
        {"../../etc", "/home/p/", "/home/p/.local/share/tidynest/prefs.json"},
        {"/", nullptr, "/tidynest/prefs.json"},
        {nullptr, "relative", ""},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preferencePathFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace tn
