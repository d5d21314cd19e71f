#pragma once
// Runs a command line through the shell, as the tests start the game binary, and collects what
// it prints on both streams.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tn::test {

// Appends the command's output (stdout and stderr) to `output`; returns its exit code, or -1
// when it could not be started or did not exit by itself.
inline int runCommand(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe))
        output += buf.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tn::test
