#pragma once
// What a component class also is: for each type asked about, where that part of a component
// lies (a pointer offset) or that it is none. A class learns each answer with one cast, then
// answers lookups (SceneObject::get, World::findComponent) without casting again.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tn {

// One address per C++ type: the key a cache is asked by.
template <class T>
inline constexpr char kTypeKey = 0;

class CastCache {
public:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

    // The offset of the part asked for by `key` (kNotA: the class is none); false when the
    // class has not been asked yet.
    bool find(const void* key, std::ptrdiff_t& offset) const {
        for (const auto& [k, o] : entries_)
            if (k == key) {
                offset = o;
                return true;
            }
        return false;
    }
    void remember(const void* key, std::ptrdiff_t offset) { entries_.emplace_back(key, offset); }

private:
    std::vector<std::pair<const void*, std::ptrdiff_t>> entries_;
};

}  // namespace tn
