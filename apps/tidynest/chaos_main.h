#pragma once
// tidynest --chaos SEED --events N: the chaos mode on the headless backend (tools/chaos).

#include "apps/tidynest/options.h"

// 0 when every check held, 1 when one failed (the seed and the event are printed), 2 on bad
// flags.
int runChaosMode(const AppOptions& opt);
