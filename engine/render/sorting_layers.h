#pragma once
// Named sorting layers in draw order, from "settings/sorting_layers.json":
//   {"layers": ["Default", "Back", "Front"]}
// A renderer on a later layer draws above one on an earlier layer; every renderer starts on
// "Default", which the list must hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

class SortingLayers {
public:
    SortingLayers();  // only "Default" until data says otherwise
    void set(std::vector<std::string> names);
    int rank(std::string_view name) const;  // -1 when unknown
    int defaultRank() const { return defaultRank_; }
    const std::vector<std::string>& names() const { return names_; }
    // Counts the changes of the list: a rank remembered at one version holds until the next.
    uint64_t version() const { return version_; }

private:
    std::vector<std::string> names_;
    int defaultRank_ = 0;
    uint64_t version_ = 0;
};

}  // namespace tn
