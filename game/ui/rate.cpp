#include "game/ui/rate.h"

int32_t Rate::appStartedNumber = 0;
int32_t Rate::alreadyRated = 0;
