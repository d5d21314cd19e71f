#include "game/ui/back_key_stack.h"

#include <algorithm>

bool BackKeyStack::pop() {
    if (entries_.empty()) return false;
    entries_.pop_back();
    return true;
}

bool BackKeyStack::remove(std::string_view entry) {
    const auto it = std::find(entries_.rbegin(), entries_.rend(), entry);
    if (it == entries_.rend()) return false;
    entries_.erase(std::next(it).base());
    return true;
}

const std::string& BackKeyStack::top() const {
    static const std::string kNone;
    return entries_.empty() ? kNone : entries_.back();
}
