#pragma once
// tidynest --autoplay: the bot plays the rooms on the headless backend (tools/autoplay).

#include "apps/tidynest/options.h"

// Plays the rooms to their end: 0 when every room was finished, 1 otherwise, 2 on bad settings.
int runAutoplay(const AppOptions& opt);
