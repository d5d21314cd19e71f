#pragma once
// The naming rules that tie items, their tidy twins and their holders together.

#include <string>
#include <string_view>
#include <vector>

namespace nest {

// Every "_A" replaced by "_B": the tidy twin's template, the hint image, the name a holder
// records for a placed item ("Cup2_A" becomes "Cup2_B").
std::string TidyName(std::string_view name);

// "a;b;;c" split at ';' without the empty entries.
std::vector<std::string> SplitNonEmpty(std::string_view list);

}  // namespace nest
