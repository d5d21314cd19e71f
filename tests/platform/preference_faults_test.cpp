// The preference file under the faults a player's machine has: the game killed at each step of
// a repair, a full disk, a read that fails, two running copies of the game on one file, and
// the warning that progress is not being kept reaching the player once, even with --quiet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/desktop/file_preference_storage.h"
#include "backends/headless/fixed_local_clock.h"
#include "engine/platform/preferences.h"
#include "host/host.h"
#include "support/headless_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

// Seven values a player has earned and one that a bad disk bent.
const std::string kDamaged = R"({"version":1,"values":{)"
                             R"("LastLevel":{"int":8},"TUTORIAL":{"int":1},"SoundOn":{"int":0},)"
                             R"("MusicOn":{"int":1},"appStartedNumber":{"int":4},)"
                             R"("alreadyRated":{"int":0},"LevelReward":{"int":"x"},)"
                             R"("VremeQuit":{"string":"12/22/2026 6:46:03 PM"}}})";

void expectTheSevenKept(const Preferences& prefs) {
    EXPECT_EQ(prefs.getInt("LastLevel"), 8);
    EXPECT_EQ(prefs.getInt("TUTORIAL"), 1);
    EXPECT_EQ(prefs.getInt("SoundOn", -1), 0);
    EXPECT_EQ(prefs.getInt("MusicOn"), 1);
    EXPECT_EQ(prefs.getInt("appStartedNumber"), 4);
    EXPECT_EQ(prefs.getInt("alreadyRated", -1), 0);
    EXPECT_EQ(prefs.getString("VremeQuit"), "12/22/2026 6:46:03 PM");
    EXPECT_FALSE(prefs.hasKey("LevelReward"));
}

struct Warnings {
    std::vector<std::string> lines;
    Preferences::Warn sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

std::unique_ptr<FilePreferenceStorage> storageWith(const std::string& path,
                                                   FilePreferenceStorage::Faults faults) {
    return std::make_unique<FilePreferenceStorage>(path, std::move(faults));
}

// The names of the files beside the preference file that start with its name and `suffix`.
std::vector<std::string> filesBeside(const std::string& path, const std::string& suffix) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + suffix;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

// The steps a repair of kDamaged takes on the disk, in order.
std::vector<std::string> repairSteps() {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeFile(path, kDamaged);
    std::vector<std::string> steps;
    FilePreferenceStorage::Faults watch;
    watch.atStep = [&](std::string_view step) { steps.emplace_back(step); };
    Preferences(storageWith(path, watch)).load(nullptr);
    return steps;
}

// A start-up killed at every step of the repair of a damaged value: the next start always
// finds the seven good values, and any copy kept aside is the damaged file whole.
TEST(PreferenceRepairCrash, AKillAtAnyStepOfARepairLosesNoKeptValue) {
    const std::vector<std::string> steps = repairSteps();
    ASSERT_GE(steps.size(), 8u) << "a copy kept aside, then the kept values written";
    EXPECT_EQ(steps.back(), "directory synced");
    for (size_t killAt = 0; killAt < steps.size(); ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt + 1) + ": " + steps[killAt]);
        TempDir dir;
        const std::string path = dir.file("prefs.json");
        writeFile(path, kDamaged);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            size_t step = 0;
            FilePreferenceStorage::Faults kill;
            kill.atStep = [&](std::string_view) {
                if (step++ == killAt) ::raise(SIGKILL);
            };
            Preferences(storageWith(path, kill)).load(nullptr);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed: " << status;

        Warnings warnings;
        Preferences next(std::make_unique<FilePreferenceStorage>(path));
        next.load(warnings.sink());
        expectTheSevenKept(next);
        for (const std::string& copy : filesBeside(path, ".corrupt-"))
            EXPECT_EQ(readFile(copy), kDamaged) << copy;
        EXPECT_THAT(filesBeside(path, ".tmp"), ::testing::IsEmpty())
            << "a crash's temporary files go at the next start";
    }
}

TEST(PreferenceRepairFaults, AFullDiskDuringARepairLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeFile(path, kDamaged);
    Warnings warnings;
    {
        Preferences full(storageWith(path, {.writeError = ENOSPC}));
        full.load(warnings.sink());
        expectTheSevenKept(full);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_THAT(warnings.lines[0], HasSubstr("\"LevelReward\""));
        EXPECT_THAT(warnings.lines[0], HasSubstr("could not save the rest"));
        EXPECT_THAT(warnings.lines[0], HasSubstr(std::strerror(ENOSPC)));
        EXPECT_EQ(full.progressNotKept(), warnings.lines[0]);
    }
    EXPECT_EQ(readFile(path), kDamaged) << "the good values are still stored";
    EXPECT_THAT(filesBeside(path, ".corrupt-"), ::testing::IsEmpty());
    EXPECT_THAT(filesBeside(path, ".tmp"), ::testing::IsEmpty());

    Preferences roomAgain(std::make_unique<FilePreferenceStorage>(path));
    roomAgain.load(warnings.sink());
    expectTheSevenKept(roomAgain);
    EXPECT_EQ(roomAgain.progressNotKept(), "");
    EXPECT_EQ(readFile(path + ".corrupt-1"), kDamaged);
}

// An I/O error or a file the game may not read is no proof of damage: the file stays where it
// is, untouched, and the next start that can read it has all the progress.
TEST(PreferenceReadFaults, AFailedReadKeepsToMemoryAndLeavesTheFileAlone) {
    for (const int error : {EIO, EACCES}) {
        SCOPED_TRACE(std::strerror(error));
        TempDir dir;
        const std::string path = dir.file("prefs.json");
        writeFile(path, kDamaged);
        Warnings warnings;
        auto failingStore = storageWith(path, {.readError = error});
        Preferences failing(std::move(failingStore));
        failing.load(warnings.sink());
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_THAT(warnings.lines[0], HasSubstr("could not be read"));
        EXPECT_THAT(warnings.lines[0], HasSubstr(std::strerror(error)));
        EXPECT_THAT(warnings.lines[0], HasSubstr("in memory only"));
        EXPECT_EQ(failing.progressNotKept(), warnings.lines[0]);
        EXPECT_FALSE(failing.hasKey("LastLevel"));

        failing.setInt("LastLevel", 1);
        EXPECT_TRUE(failing.flush(warnings.sink()));
        EXPECT_EQ(warnings.lines.size(), 1u);
        EXPECT_EQ(failing.getInt("LastLevel"), 1) << "the run plays on in memory";
        EXPECT_EQ(readFile(path), kDamaged) << "never written over";
        EXPECT_THAT(filesBeside(path, ".corrupt-"), ::testing::IsEmpty()) << "never moved";

        Preferences later(std::make_unique<FilePreferenceStorage>(path));
        later.load(nullptr);
        expectTheSevenKept(later);
    }
}

TEST(PreferenceTwoCopies, TheSecondCopyReadsButNeverWritesNorRepairs) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    {
        Preferences seed(std::make_unique<FilePreferenceStorage>(path));
        seed.setInt("LastLevel", 5);
        ASSERT_TRUE(seed.flush(nullptr));
    }
    Warnings first, second;
    auto holder = std::make_unique<Preferences>(std::make_unique<FilePreferenceStorage>(path));
    holder->load(first.sink());
    EXPECT_TRUE(first.lines.empty());

    Preferences other(std::make_unique<FilePreferenceStorage>(path));
    other.load(second.sink());
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_THAT(second.lines[0], HasSubstr(path));
    EXPECT_THAT(second.lines[0], HasSubstr("in use by another running copy of the game"));
    EXPECT_THAT(second.lines[0], HasSubstr("in memory only"));
    EXPECT_EQ(other.progressNotKept(), second.lines[0]);
    EXPECT_EQ(other.getInt("LastLevel"), 5) << "it starts with the stored progress";
    other.setInt("LastLevel", 1);
    EXPECT_TRUE(other.flush(second.sink()));
    EXPECT_EQ(second.lines.size(), 1u);

    holder->setInt("LastLevel", 6);
    ASSERT_TRUE(holder->flush(first.sink()));
    Preferences reader(std::make_unique<FilePreferenceStorage>(path));
    reader.load(nullptr);
    EXPECT_EQ(reader.getInt("LastLevel"), 6) << "only the holder's writes land";

    // A damaged file is the holder's to repair; a second copy only reads what it can.
    writeFile(path, kDamaged);
    Preferences third(std::make_unique<FilePreferenceStorage>(path));
    third.load(nullptr);
    expectTheSevenKept(third);
    EXPECT_EQ(readFile(path), kDamaged);
    EXPECT_THAT(filesBeside(path, ".corrupt-"), ::testing::IsEmpty());

    FilePreferenceStorage direct(path);
    std::string error;
    EXPECT_FALSE(direct.write("{}", error));
    EXPECT_THAT(error, HasSubstr("in use by another running copy"));

    holder.reset();  // the first copy quits: the file is free again
    Preferences after(std::make_unique<FilePreferenceStorage>(path));
    after.load(nullptr);
    expectTheSevenKept(after);
    EXPECT_EQ(after.progressNotKept(), "");
    EXPECT_EQ(readFile(path + ".corrupt-1"), kDamaged) << "repaired by the new holder";
}

// Two processes flushing one file as fast as they can while a third reads it: every read is a
// whole document, never an empty or half-written one.
TEST(PreferenceTwoCopies, TwoProcessesFlushingOneFileNeverTearIt) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::close(ready[0]);
            Preferences prefs(std::make_unique<FilePreferenceStorage>(path));
            prefs.load(nullptr);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
            for (int32_t n = 1;; ++n) {
                prefs.setInt("Counter", n);
                prefs.setString("Padding", std::string(4096, static_cast<char>('a' + n % 26)));
                prefs.flush(nullptr);
            }
        }
        children.push_back(child);
    }
    ::close(ready[1]);
    for (int copy = 0; copy < 2; ++copy) {
        pollfd p{ready[0], POLLIN, 0};
        char byte = 0;
        ASSERT_TRUE(::poll(&p, 1, 5000) == 1 && ::read(ready[0], &byte, 1) == 1);
    }
    ::close(ready[0]);
    for (int wait = 0; wait < 5000 && !fileExists(path); ++wait)
        ::usleep(1000);
    int whole = 0, torn = 0, absent = 0;
    for (int read = 0; read < 20000; ++read) {
        const auto result = FilePreferenceStorage(path).read();
        if (result.status == PreferenceStorage::ReadStatus::Missing) {
            ++absent;
        } else if (result.status == PreferenceStorage::ReadStatus::Ok &&
                   nlohmann::json::accept(result.bytes)) {
            ++whole;
        } else {
            ++torn;
        }
    }
    for (const pid_t child : children) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(torn + absent, 0) << whole << " whole reads";
}

// The host tells its backend once that progress is not being kept, however often it saves.
TEST(PreferenceHostNotice, AFullDiskIsToldOnceAndLoggedOnce) {
    TempDir dir;
    FixedLocalClock clock;
    std::vector<std::string> told;
    HostConfig config;
    config.assetDir = testData("input");
    config.preferenceStorage = storageWith(dir.file("prefs.json"), {.writeError = ENOSPC});
    config.localClock = &clock;
    config.progressNotKept = [&](const std::string& why) { told.push_back(why); };
    Host host(std::move(config));
    for (int i = 0; i < 3; ++i) {
        host.preferences().setInt("LastLevel", i + 1);
        host.pause();
        host.resume();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("Could not save preferences"));
    EXPECT_EQ(host.world().log().count(told[0]), 1u);
}

// The game binary, run while another copy holds the file: with --quiet the player still reads
// that progress is not being kept, once; without, the log's warning says it, once.
TEST(PreferenceHostNotice, TheBinarySaysProgressIsNotKeptOnceEvenWhenQuiet) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    FilePreferenceStorage holder(path);
    std::string why;
    ASSERT_TRUE(holder.claim(why)) << why;
    const std::string run =
        std::string(TIDYNEST_BINARY) + " --headless --prefs '" + path + "' --frames 3";
    const auto countOf = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    std::string quiet, loud;
    EXPECT_EQ(runCommand(run + " --quiet", quiet), 0) << quiet;
    EXPECT_EQ(countOf(quiet, "tidynest: your progress is not being kept: Preferences " + path +
                                 ": in use by another running copy of the game"),
              1u)
        << quiet;
    EXPECT_EQ(runCommand(run, loud), 0) << loud;
    EXPECT_EQ(countOf(loud, "in use by another running copy of the game"), 1u) << loud;
    EXPECT_EQ(countOf(loud, "tidynest: your progress is not being kept"), 0u) << loud;
    EXPECT_FALSE(fileExists(path)) << "nothing written by the second copy";
}

}  // namespace
}  // namespace tn::test
