/*
 * Keeps the newest lines in a bounded queue while `total_` goes on counting, so a line's running
 * number stays valid after older lines drop out. The difference between the two gives the number
 * of the oldest kept line.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace tn {

void Log::write(LogLevel level, std::string text) {
    lines_.push_back({level, std::move(text)});
    ++total_;
    if (lines_.size() > kCapacity) lines_.pop_front();
    if (sink_) sink_(lines_.back());
}

std::vector<LogLine> Log::since(size_t from) const {
    const size_t first = total_ - lines_.size();
    std::vector<LogLine> out;
    for (size_t i = std::max(from, first); i < total_; ++i)
        out.push_back(lines_[i - first]);
    return out;
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

size_t Log::count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [&](const LogLine& l) { return l.text == text; }));
}

void Log::clear() {
    lines_.clear();
    // Numbering restarts at 0, so a `from` saved before the clear no longer fits.
    total_ = 0;
}

}  // namespace tn
