# Writes a C++ source that holds the room table files as string literals.
# Usage: cmake -DROOM_DIR=<dir with room1.tsv .. room<n>.tsv> -DROOM_COUNT=<n> -DOUTPUT=<file.cpp>
#              -P embed_room_text.cmake

if(NOT ROOM_DIR OR NOT ROOM_COUNT OR NOT OUTPUT)
    message(FATAL_ERROR "embed_room_text.cmake needs ROOM_DIR, ROOM_COUNT and OUTPUT")
endif()

set(delimiter "tnroom")
set(source "// Generated from ${ROOM_DIR} by embed_room_text.cmake. Do not edit.\n")
string(APPEND source "#include \"game/content/room_text.h\"\n\n")
string(APPEND source "#include <array>\n\n#include \"game/content/room_count.h\"\n\nnamespace {\n\n")
string(APPEND source "constexpr std::array<std::string_view, nest::kRoomCount> kRooms = {\n")
foreach(room RANGE 1 ${ROOM_COUNT})
    set(file "${ROOM_DIR}/room${room}.tsv")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "missing room table ${file}")
    endif()
    file(READ "${file}" text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} contains the literal delimiter )${delimiter}\"")
    endif()
    string(APPEND source "    R\"${delimiter}(${text})${delimiter}\",\n")
endforeach()
string(APPEND source "};\n\n}  // namespace\n\nnamespace nest {\n\n")
string(APPEND source "std::string_view RoomText(int32_t room) {\n")
string(APPEND source "    return isRoom(room) ? kRooms[static_cast<size_t>(room - 1)] : std::string_view();\n")
string(APPEND source "}\n\n}  // namespace nest\n")

file(WRITE "${OUTPUT}" "${source}")
