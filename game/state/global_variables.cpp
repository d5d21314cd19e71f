/*
 * Sets two static values when the component is created and keeps its object across scene loads.
 */
#include "game/state/global_variables.h"

#include "engine/core/scene_object.h"

std::string GlobalVariables::applicationID;
bool GlobalVariables::firstTimeMainScene;

void GlobalVariables::ResetLaunchValues() {
    applicationID.clear();
    firstTimeMainScene = false;
}

namespace {
// Must stay below the definitions above, so that applicationID is constructed before the reset
// clears it.
[[maybe_unused]] const bool kLaunchValuesSet = (GlobalVariables::ResetLaunchValues(), true);
}  // namespace

void GlobalVariables::onCreated() {
    firstTimeMainScene = false;
    object().keepAcrossScenes();
    applicationID = "com.Vardelline";
}
