#pragma once
// The rate prompt.
// For now it carries the prompt's shared counters; it grows with the menu work.

#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class Rate : public tn::Component {
public:
    // Launches since installation or since the prompt last appeared (mirrors the stored
    // "appStartedNumber").
    static int32_t appStartedNumber;
    // 1 once the player has answered the prompt, else 0 (mirrors the stored "alreadyRated").
    static int32_t alreadyRated;

    static void describe(tn::ClassBuilder<Rate>& /*c*/) {}
};
