#pragma once
// A scratch game for the checker: the game's types on the content being checked, preferences
// in memory, the log kept (not echoed) so what the game complains about can be read.

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "tools/content_check/content_checker.h"

namespace tn::content {

std::unique_ptr<HeadlessBackend> makeCheckWorld(const CheckOptions& options);

// The error lines the log got from running number `from` on.
std::vector<std::string> errorsSince(const Log& log, size_t from);

}  // namespace tn::content
