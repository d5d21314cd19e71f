#pragma once
// How the backends' caches of rasterised images let go of them: while the cache holds more than
// its budget of bytes, the images unused for the longest time are dropped, never one used in the
// frame being ended. Images last used in the same frame go by key, so a cache drops alike run
// after run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace tn {

// `entries` maps keys to entries with a `lastFrame`; `bytes` is what they hold in all and is
// lowered by `bytesOf(entry)` for each dropped one; `onDrop(entry)` is called just before an
// entry is erased.
template <class Entries, class BytesOf, class OnDrop>
void dropLeastRecentlyUsed(Entries& entries, size_t& bytes, size_t budget, uint64_t frame,
                           const BytesOf& bytesOf, const OnDrop& onDrop) {
    if (bytes <= budget) return;
    using Iterator = typename Entries::iterator;
    std::vector<Iterator> byAge;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->second.lastFrame < frame) byAge.push_back(it);
    std::sort(byAge.begin(), byAge.end(), [](const Iterator& a, const Iterator& b) {
        return std::tie(a->second.lastFrame, a->first) < std::tie(b->second.lastFrame, b->first);
    });
    // Erasing one entry of a node-based map leaves the iterators to the others valid.
    for (const Iterator& it : byAge) {
        if (bytes <= budget) break;
        bytes -= bytesOf(it->second);
        onDrop(it->second);
        entries.erase(it);
    }
}

}  // namespace tn
