/*
 * Stateless string helpers for the names in room data.
 */
#include "game/room/item_names.h"

namespace nest {

std::string TidyName(std::string_view name) {
    std::string out(name);
    // Same-length replacement keeps positions valid: "Cup_A_A" becomes "Cup_B_B".
    for (size_t at = out.find("_A"); at != std::string::npos; at = out.find("_A", at + 2))
        out[at + 1] = 'B';
    return out;
}

std::vector<std::string> SplitNonEmpty(std::string_view list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further ';' the piece runs to the end, and start then passes size, ending the
        // loop.
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) out.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace nest
