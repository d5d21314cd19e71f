/*
 * Defines two static values, which ResetLaunchValues clears and onCreated fills in when the
 * component appears on its lasting object.
 */
#include "game/state/global_variables.h"

#include "engine/core/scene_object.h"

std::string GlobalVariables::applicationID;
bool GlobalVariables::firstTimeMainScene;

void GlobalVariables::ResetLaunchValues() {
    applicationID.clear();
    firstTimeMainScene = false;
}

void GlobalVariables::onCreated() {
    firstTimeMainScene = false;
    object().keepAcrossScenes();
    applicationID = "com.Vardelline";
}
