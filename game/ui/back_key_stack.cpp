/*
 * Removes entries from the back-key stack and reads its top.
 */
#include "game/ui/back_key_stack.h"

#include <algorithm>

namespace nest {

void BackKeyStack::pop() {
    if (!entries_.empty()) entries_.pop_back();
}

void BackKeyStack::remove(std::string_view entry) {
    const auto it = std::find(entries_.rbegin(), entries_.rend(), entry);
    // A reverse iterator's base() lies one past its element, so stepping on first makes base()
    // point at the match itself.
    if (it != entries_.rend()) entries_.erase(std::next(it).base());
}

const std::string& BackKeyStack::top() const {
    static const std::string kNone;
    return entries_.empty() ? kNone : entries_.back();
}

}  // namespace nest
