#pragma once
// tidynest --check-content: the content checker on the game's assets, its report on stdout.

#include "apps/tidynest/options.h"

// 0 when the content has no problems, 1 otherwise.
int runContentCheck(const AppOptions& opt);
