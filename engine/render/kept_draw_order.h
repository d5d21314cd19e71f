#pragma once
// The draw order of the render system's drawers, kept from frame to frame. Every drawer draws
// its items under one key (DrawOrder), so sorting the drawers sorts the frame; and from one
// frame to the next few keys change (a thing lifted onto another layer, a pop-up opening), so
// last frame's order, with the drawers whose key changed moved into place, is this frame's.
// Equal keys keep the drawers' own order (the order of their components in the scene): the
// result is the one a full sort of the frame's items gives.

#include <cstdint>
#include <vector>

#include "engine/render/render_list.h"

namespace tn {

class KeptDrawOrder {
public:
    // A new list of `drawers` drawers: the order starts from their own.
    void reset(size_t drawers);
    size_t size() const { return keys_.size(); }
    // This frame's key of a drawer. A drawer that draws nothing may keep its old one.
    void setKey(size_t drawer, const DrawOrder& key);
    // Some key changed since the last sorted().
    bool changed() const { return !changed_.empty(); }
    // The drawers back to front, as last sorted.
    const std::vector<uint32_t>& order() const { return order_; }
    // The drawers back to front under their current keys: the drawers whose key changed are
    // taken out and merged in again.
    const std::vector<uint32_t>& sorted();

private:
    bool before(uint32_t a, uint32_t b) const {
        if (drawsBefore(keys_[a], keys_[b])) return true;
        if (drawsBefore(keys_[b], keys_[a])) return false;
        return a < b;
    }

    std::vector<DrawOrder> keys_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> changed_;
    std::vector<uint8_t> isChanged_;
    std::vector<uint32_t> kept_;
};

}  // namespace tn
