# Writes a C++ source that holds the room table files as string literals.
# Usage: cmake -DROOM_DIR=<dir with room1.tsv .. room8.tsv> -DOUTPUT=<file.cpp> -P embed_room_text.cmake

if(NOT ROOM_DIR OR NOT OUTPUT)
    message(FATAL_ERROR "embed_room_text.cmake needs ROOM_DIR and OUTPUT")
endif()

set(delimiter "tnroom")
set(source "// Generated from ${ROOM_DIR} by embed_room_text.cmake. Do not edit.\n")
string(APPEND source "#include \"game/content/room_text.h\"\n\nnamespace {\n\n")
foreach(room RANGE 1 8)
    set(file "${ROOM_DIR}/room${room}.tsv")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "missing room table ${file}")
    endif()
    file(READ "${file}" text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} contains the literal delimiter )${delimiter}\"")
    endif()
    string(APPEND source "constexpr std::string_view kRoom${room} = R\"${delimiter}(${text})${delimiter}\";\n")
endforeach()
string(APPEND source "\n}  // namespace\n\nnamespace nest {\n\nstd::string_view RoomText(int32_t room) {\n    switch (room) {\n")
foreach(room RANGE 1 8)
    string(APPEND source "        case ${room}: return kRoom${room};\n")
endforeach()
string(APPEND source "        default: return {};\n    }\n}\n\n}  // namespace nest\n")

file(WRITE "${OUTPUT}" "${source}")
