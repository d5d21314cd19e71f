#pragma once
// Which addresses the game may open in a new browser tab: only http and https ones with a host,
// written without spaces or control characters. Everything else (javascript:, data:, file:,
// relative paths) stays shut.

#include <string_view>

namespace tn {

bool isOpenableWebAddress(std::string_view url);

}  // namespace tn
