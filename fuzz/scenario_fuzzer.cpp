// The scenario parser on any text: a bad line is a failure with its number, never a crash.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/scenario/scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<tn::scenario::Command> commands;
    tn::scenario::Failure failure;
    if (!tn::scenario::parseScript(text, commands, failure) && failure.message.empty())
        std::abort();  // a refusal says why
    return 0;
}
