/*
 * Runs the shared checks first, then the rooms in number order, then a sweep over the content's
 * files, all adding to one problem list. The sweep comes last because it needs to know which rooms
 * were really checked, so it can leave their folders out. The finished report is then turned into
 * text without being changed.
 */
#include "tools/content_check/content_checker.h"

#include <algorithm>

#include "tools/content_check/file_sweep.h"
#include "tools/content_check/room_check.h"
#include "tools/content_check/shared_check.h"

namespace tn::content {

// An empty key drops the quoted part with its comma: room 0 without a key gives "content: " and
// the text.
std::string describe(const Problem& problem) {
    std::string out = problem.room > 0 ? "room " + std::to_string(problem.room) : "content";
    if (!problem.key.empty()) out += ", \"" + problem.key + "\"";
    return out + ": " + problem.text;
}

Report checkContent(const CheckOptions& options) {
    Report report;
    checkSharedContent(options, report.problems);
    for (int room = 1; room <= kRoomCount; ++room) {
        const bool asked =
            std::find(options.rooms.begin(), options.rooms.end(), room) != options.rooms.end();
        if (!options.rooms.empty() && !asked) continue;
        report.rooms.push_back(checkRoom(options, room, asked, report.problems));
    }
    // A room that was only listed stays out, so the sweep still builds its templates. The closing
    // slash keeps "Items/Room1/" from also matching a folder like "Items/Room10/".
    std::vector<std::string> checkedRooms;
    for (const RoomStatus& room : report.rooms)
        if (room.checked) checkedRooms.push_back("Items/Room" + std::to_string(room.room) + "/");
    checkEveryFile(options, sharedSceneNames(), checkedRooms, report.problems);
    return report;
}

namespace {

// "1 problem", "3 problems".
std::string problemCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " problem" : " problems");
}

}  // namespace

std::string formatReport(const Report& report) {
    std::string out;
    for (const RoomStatus& room : report.rooms) {
        out += "room " + std::to_string(room.room) + ": ";
        if (room.checked) {
            // Counted by room number, so problems of shared content (room 0) show up only in the
            // list and the total below.
            const auto problems =
                std::count_if(report.problems.begin(), report.problems.end(),
                              [&](const Problem& p) { return p.room == room.room; });
            out += problems == 0 ? "checked, no problems"
                                 : "checked, " + problemCount(static_cast<size_t>(problems));
            if (!room.drawn())
                out += " (" + std::to_string(room.placeholderTemplates) +
                       " templates still show placeholder pictures)";
        } else {
            out += "not drawn yet (" + std::to_string(room.placeholderTemplates) +
                   " templates show placeholder pictures); not checked";
        }
        out += "\n";
    }
    for (const Problem& p : report.problems)
        out += describe(p) + "\n";
    out += report.clean() ? "content check: no problems\n"
                          : "content check: " + problemCount(report.problems.size()) + "\n";
    return out;
}

}  // namespace tn::content
