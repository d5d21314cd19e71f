#pragma once
// What the back key means right now: a last-in-first-out stack of entries, each a method name
// ("btnPauseClick") or a method name and one argument joined by '*'
// ("ClosePopUpMenuEsc*PopUpHelp"). Reading or popping an empty stack is harmless: the top of an
// empty stack is the empty string and a pop does nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nest {

class BackKeyStack {
public:
    void push(std::string entry) { entries_.push_back(std::move(entry)); }
    // Removes the top entry, if there is one.
    void pop();
    // Removes the topmost entry equal to `entry`, if there is one.
    void remove(std::string_view entry);
    // The top entry, or the empty string.
    const std::string& top() const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    // Bottom first.
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

}  // namespace nest
