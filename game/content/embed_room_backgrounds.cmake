# Writes a C++ source that holds each room's background offset from backgrounds.tsv.
# Usage: cmake -DTABLE=<backgrounds.tsv> -DROOM_COUNT=<n> -DOUTPUT=<file.cpp>
#              -P embed_room_backgrounds.cmake
# The table: lines starting with "#" and blank lines are skipped; the first other line is the
# header "room<TAB>offset"; then one line per room, 1 to n, each once: the room number and the
# offset, a decimal number.

if(NOT TABLE OR NOT ROOM_COUNT OR NOT OUTPUT)
    message(FATAL_ERROR "embed_room_backgrounds.cmake needs TABLE, ROOM_COUNT and OUTPUT")
endif()

file(STRINGS "${TABLE}" lines)
set(header TRUE)
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "" OR stripped MATCHES "^#")
        continue()
    endif()
    if(header)
        if(NOT line MATCHES "^room\toffset[ \t]*$")
            message(FATAL_ERROR "${TABLE}:${number}: the first line must be \"room<TAB>offset\"")
        endif()
        set(header FALSE)
        continue()
    endif()
    if(NOT line MATCHES "^([0-9]+)\t(-?[0-9]+(\\.[0-9]+)?)[ \t]*$")
        message(FATAL_ERROR
                "${TABLE}:${number}: expected a room number, a tab and a decimal offset, got '${line}'")
    endif()
    set(room ${CMAKE_MATCH_1})
    set(offset ${CMAKE_MATCH_2})
    if(room LESS 1 OR room GREATER ROOM_COUNT)
        message(FATAL_ERROR "${TABLE}:${number}: room ${room}: the rooms are 1 to ${ROOM_COUNT}")
    endif()
    if(DEFINED offset_${room})
        message(FATAL_ERROR "${TABLE}:${number}: room ${room} is given twice")
    endif()
    set(offset_${room} ${offset})
endforeach()

set(source "// Generated from ${TABLE} by embed_room_backgrounds.cmake. Do not edit.\n")
string(APPEND source "#include \"game/content/room_backgrounds.h\"\n\n#include <array>\n\n")
string(APPEND source "namespace {\n\n")
string(APPEND source "constexpr std::array<double, nest::kRoomCount> kOffsets = {\n")
foreach(room RANGE 1 ${ROOM_COUNT})
    if(NOT DEFINED offset_${room})
        message(FATAL_ERROR "${TABLE}: no offset for room ${room}")
    endif()
    string(APPEND source "    ${offset_${room}},\n")
endforeach()
string(APPEND source "};\n\n}  // namespace\n\nnamespace nest {\n\n")
string(APPEND source "std::optional<float> RoomBackgroundOffset(int32_t room) {\n")
string(APPEND source "    if (!isRoom(room)) return std::nullopt;\n")
string(APPEND source "    return static_cast<float>(kOffsets[static_cast<size_t>(room - 1)]);\n")
string(APPEND source "}\n\n}  // namespace nest\n")

file(WRITE "${OUTPUT}" "${source}")
