#pragma once
// What the debug log says from the moment a capture is made: the texts since then, what came
// since the last look, and the errors, so a test reads the log one way everywhere.
//
//   LogCapture log(world);
//   input.tapAt(button);
//   EXPECT_THAT(log.take(), ElementsAre("click ping"));   // and the next take starts here

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tn::test {

class LogCapture {
public:
    explicit LogCapture(const Log& log) : log_(log), start_(log_.total()), mark_(start_) {}
    explicit LogCapture(World& world) : LogCapture(world.log()) {}

    // Every text since the capture began, oldest first.
    std::vector<std::string> texts() const { return textsFrom(start_, nullptr); }
    // The texts since the last take (or the start), and the next take starts after them.
    std::vector<std::string> take() {
        std::vector<std::string> out = textsFrom(mark_, nullptr);
        mark_ = log_.total();
        return out;
    }
    // The texts since the last take that begin with `prefix`, and the next take starts after.
    std::vector<std::string> take(std::string_view prefix) {
        std::vector<std::string> out = textsFrom(mark_, &prefix);
        mark_ = log_.total();
        return out;
    }
    // Forgets what was logged so far: the next take starts here.
    void skip() { mark_ = log_.total(); }
    // The error lines since the capture began, one per line.
    std::string errors() const {
        std::string out;
        for (const LogLine& l : log_.since(start_))
            if (l.level == LogLevel::Error) out += l.text + "\n";
        return out;
    }
    // Lines since the capture began whose text contains `part`.
    size_t countContaining(std::string_view part) const {
        size_t n = 0;
        for (const LogLine& l : log_.since(start_))
            n += l.text.find(part) != std::string::npos;
        return n;
    }

private:
    std::vector<std::string> textsFrom(size_t from, const std::string_view* prefix) const {
        std::vector<std::string> out;
        for (const LogLine& l : log_.since(from))
            if (!prefix || l.text.rfind(*prefix, 0) == 0) out.push_back(l.text);
        return out;
    }

    const Log& log_;
    size_t start_;
    size_t mark_;
};

}  // namespace tn::test
