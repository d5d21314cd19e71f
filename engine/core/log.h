#pragma once
// The debug log: plain lines, kept for tests to read and optionally echoed to a sink.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Lines written so far (the oldest drop out past the capacity); `total()` counts all.
    const std::deque<LogLine>& lines() const { return lines_; }
    size_t total() const { return total_; }
    // Lines whose running number is at least `from` (see total()).
    std::vector<LogLine> since(size_t from) const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear();

private:
    static constexpr size_t kCapacity = 20000;
    std::deque<LogLine> lines_;
    size_t total_ = 0;
    Sink sink_;
};

}  // namespace tn
