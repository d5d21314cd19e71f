/*
 * Loads the "Splash" scene when the message "LoadSpashScreen" arrives, spelled as the scene data
 * sends it.
 */
#include "game/ui/screens/intro_loading.h"

#include "game/ui/screens/scene_loads.h"

void IntroLoading::describe(tn::ClassBuilder<IntroLoading>& c) {
    c.message("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

void IntroLoading::LoadSpashScreen() {
    nest::loadSceneOrLog(*this, "Splash");
}
