#pragma once
// The content checker (`tidynest --check-content`): reads the game's content the way the game
// does and reports every name, picture, collider and anchor that would let a player down.
//
// Shared content: every scene builds without errors; the objects, layers and templates the
// components look up by name exist (the tool bar's bays, the bin, the borders, the pop-ups'
// blocker, the map's room buttons, the tools with their animations, the room backgrounds).
// Each room: every anchor its table names under "ImageBG/Room<n>", every hint anchor under
// "HelpImageBG/Room<n>", every template (key, "_B" twin, PREFAB2 name) with a picture, exactly
// one collider that covers it and an Item; every holder and what goes into it; no two start
// anchors of different items overlapping; every end anchor and the bin within the drag
// borders. A room whose items still show placeholder pictures is not drawn yet: it is listed,
// and only checked when asked for by number.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/content/room_count.h"
namespace tn {
struct Picture;
}

namespace tn::content {

constexpr int kRoomCount = nest::kRoomCount;

struct Problem {
    int room = 0;     // 0: content every room shares
    std::string key;  // the table key, template or scene it is about
    std::string text;
};

// `room 3, "Cup2_A": no end anchor "E8" under "ImageBG/Room3"`.
std::string describe(const Problem& problem);

struct RoomStatus {
    int room = 0;
    int placeholderTemplates = 0;  // templates that still show placeholder pictures
    bool checked = false;
    bool drawn() const { return placeholderTemplates == 0; }
};

struct Report {
    std::vector<Problem> problems;
    std::vector<RoomStatus> rooms;  // in room order
    bool clean() const { return problems.empty(); }
};

// A picture drawn as the player sees it: one alpha value (0 to 255) per pixel, rows from the
// top, the picture's box stretched over width × height.
using InkMask = std::function<std::vector<uint8_t>(const Picture& picture, int width, int height)>;

struct CheckOptions {
    std::string assetDir = "assets";
    std::vector<std::string> assetOverlays;  // searched before assetDir
    // Rooms to check, drawn or not; empty: all eight, those not drawn yet only listed.
    std::vector<int> rooms;
    // How pictures are drawn; without it (a build with no rasteriser) colliders are not
    // measured against the pictures.
    InkMask inkMask;
};

Report checkContent(const CheckOptions& options);

// The report as the command prints it: one line per room, then one per problem.
std::string formatReport(const Report& report);

}  // namespace tn::content
