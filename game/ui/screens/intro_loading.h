#pragma once
// The first scene of a run. It holds what lives through the whole run (the sound manager, the
// ads manager, the back-key manager and GlobalVariables) and then moves on to the splash
// screen: its content calls LoadSpashScreen (the intro's animation does, once the managers
// have started).
// Data: {"type": "IntroLoading"} beside an Animator whose state sends "LoadSpashScreen".

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class IntroLoading : public tn::Component {
public:
    static void describe(tn::ClassBuilder<IntroLoading>& c);

    // Loads "Splash".
    void LoadSpashScreen();
};
