// The preference file survives the game being killed mid-flush: a child process flushes a
// counter in a loop and is killed at a random moment; the file then holds the last flush that
// was acknowledged or the one in flight, never a torn mix.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "backends/desktop/file_preference_storage.h"
#include "engine/platform/preferences.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Flushes counter 1, 2, 3, … for ever, telling `ack` each number once its flush returned.
[[noreturn]] void flushForEver(const std::string& path, int ack) {
    Preferences prefs(std::make_unique<FilePreferenceStorage>(path));
    for (int32_t n = 1;; ++n) {
        prefs.setInt("Counter", n);
        // A file of a few kilobytes, so a torn write would show.
        prefs.setString("Padding", std::string(4096, static_cast<char>('a' + n % 26)));
        if (!prefs.flush(nullptr)) ::_exit(3);
        if (::write(ack, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

// The last number the child acknowledged before it died; `last` when it told nothing more.
int32_t lastAcknowledged(int ack, int32_t last) {
    int32_t n = 0;
    while (::read(ack, &n, sizeof n) == sizeof n)
        last = n;
    return last;
}

// Waits (up to five seconds, for a loaded machine) for the child's first acknowledged flush.
bool firstFlushDone(int ack, int32_t& n) {
    pollfd p{ack, POLLIN, 0};
    return ::poll(&p, 1, 5000) == 1 && ::read(ack, &n, sizeof n) == sizeof n;
}

TEST(PreferenceFlushCrash, AKilledFlushLeavesTheAcknowledgedOrTheInFlightStateNeverATornOne) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    for (int round = 0; round < 12; ++round) {
        std::filesystem::remove(path);  // each round starts from nothing stored
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::close(pipeEnds[0]);
            flushForEver(path, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        int32_t first = 0;
        const bool started = firstFlushDone(pipeEnds[0], first);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        const int32_t acknowledged = lastAcknowledged(pipeEnds[0], first);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(started) << "round " << round << ": the child never finished a flush";

        std::string warnings;
        Preferences after(std::make_unique<FilePreferenceStorage>(path));
        after.load([&](const std::string& w) { warnings += w + "\n"; });
        EXPECT_EQ(warnings, "") << "round " << round << ": the file was torn";
        const int32_t stored = after.getInt("Counter", 0);
        EXPECT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "round " << round << ": acknowledged " << acknowledged << ", stored " << stored;
        if (stored > 0) {
            EXPECT_EQ(after.getString("Padding"),
                      std::string(4096, static_cast<char>('a' + stored % 26)));
        }
    }
}

}  // namespace
}  // namespace tn::test
