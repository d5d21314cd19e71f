#pragma once
// Opens web addresses in the player's browser through xdg-open, started directly with an
// argument vector (no shell reads the address). Only http and https addresses are opened, and
// only those written with the plain characters of an address: no spaces, quotes or characters
// that a shell or xdg-open's own scripts would treat specially.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace tn {

// Empty when the address may be opened; otherwise why not, for the log.
std::string refuseUrl(std::string_view url);

class UrlOpener {
public:
    UrlOpener() = default;
    ~UrlOpener();  // collects browsers' launchers that have finished; never waits
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Starts `program url` (xdg-open unless told otherwise) and returns at once; false with a
    // message when the address is refused or the program cannot be started.
    bool open(std::string_view url, std::string& error);
    void setProgram(std::string program) { program_ = std::move(program); }

private:
    void collectFinished();

    std::string program_ = "xdg-open";
    std::vector<pid_t> running_;
};

}  // namespace tn
