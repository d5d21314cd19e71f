#pragma once
// The rooms that are drawn: the content checker must find each clean and the autoplay bot must
// finish each. Add a room's number here when its content lands.

#include <vector>

namespace tn::test {

inline const std::vector<int> kDrawnRooms = {1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace tn::test
