#pragma once
// The content report: every room table as one JSON document.

#include <string>

namespace nest {

// Fills every room table (through ItemsData::Init) and returns, on one line ending in a newline,
//   {"rooms":[{"room":1,"rows":[{"key":"Cobweb*1","ACTION":"clean","SCALE":[40,40],...},...]},...]}
// with rooms 1 to kRoomCount, rows in table order, every ItemData field under its own name,
// enumerations by value name and numbers as the designers wrote them (40, -999, 0.701).
// ItemsData::ActiveRoom is left as it was before the call.
std::string DumpTablesJson();

}  // namespace nest
