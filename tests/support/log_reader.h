#pragma once
// Reads the lines a world's debug log got since the last read, for tests that check what was
// logged step by step.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tn::test {

class LogReader {
public:
    explicit LogReader(const Log& log) : log_(log), seen_(log.total()) {}

    // The texts logged since the last take() or skip().
    std::vector<std::string> take() {
        std::vector<std::string> out;
        for (const LogLine& l : log_.since(seen_))
            out.push_back(l.text);
        seen_ = log_.total();
        return out;
    }
    // Forgets what was logged so far.
    void skip() { seen_ = log_.total(); }

private:
    const Log& log_;
    size_t seen_;
};

}  // namespace tn::test
