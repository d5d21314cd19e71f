/*
 * Sets up a throwaway headless game on the content under check, and picks the error lines out of
 * its log from a position the caller noted before the step it watches.
 */
#include "tools/content_check/check_world.h"

#include "game/game_setup.h"

namespace tn::content {

std::unique_ptr<HeadlessBackend> makeCheckWorld(const CheckOptions& options) {
    HeadlessOptions h;
    h.assetDir = options.assetDir;
    h.assetOverlays = options.assetOverlays;
    h.install = nest::installGame;
    h.echoLog = false;
    return std::make_unique<HeadlessBackend>(h);
}

std::vector<std::string> errorsSince(const Log& log, size_t from) {
    std::vector<std::string> out;
    for (const LogLine& line : log.since(from))
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

}  // namespace tn::content
