/*
 * Checks an address for scheme, length, site and characters, then spawns the opener with it as a
 * single argument and does not wait. The child's pid stays in running_ until a later open, or the
 * destructor, finds it finished and reaps it.
 */
#include "backends/desktop/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

extern char** environ;

namespace tn {
namespace {

constexpr size_t kMaxUrl = 2048;

// The prefix must be lower case, since only `s` is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Letters, digits and the punctuation of an address that no shell gives a meaning to, with
// '&' for query strings (no shell ever sees the address).
bool plainAddressCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // strchr also matches the terminating null of its list, so '\0' has to be excluded separately.
    return std::strchr("-._~:/?#@%+,=&", c) != nullptr && c != '\0';
}

}  // namespace

std::string refuseUrl(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return "only http and https addresses are opened";
    if (url.size() > kMaxUrl) return "the address is too long";
    if (rest >= url.size() || url[rest] == '/') return "the address names no site";
    for (const char c : url)
        if (!plainAddressCharacter(c))
            return std::string("the address holds a character that is not opened: '") + c + "'";
    return {};
}

UrlOpener::~UrlOpener() {
    collectFinished();
}

void UrlOpener::collectFinished() {
    std::vector<pid_t> still;
    for (const pid_t pid : running_) {
        int status = 0;
        // WNOHANG gives 0 only while the child still runs; a reaped child and an error both drop
        // the pid.
        if (waitpid(pid, &status, WNOHANG) == 0) still.push_back(pid);
    }
    running_ = std::move(still);
}

bool UrlOpener::open(std::string_view url, std::string& error) {
    collectFinished();
    const std::string why = refuseUrl(url);
    if (!why.empty()) return error = "not opening '" + std::string(url) + "': " + why, false;
    // argv needs writable, null-terminated strings, which a string_view does not promise.
    std::string program = program_;
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child reads end of file instead of sharing the game's standard input.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself, so errno is not
    // consulted.
    const int failed = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0)
        return error = "cannot start " + program_ + ": " + std::strerror(failed), false;
    running_.push_back(pid);
    return true;
}

}  // namespace tn
