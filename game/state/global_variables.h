#pragma once
// Two app-wide values, on an object that survives scene loads. Nothing in the game reads them.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class GlobalVariables : public tn::Component {
public:
    // The app's store identifier; empty until the component is created.
    static std::string applicationID;
    // False when the component is created; true once the home screen's play button is pressed.
    static bool firstTimeMainScene;

    static void describe(tn::ClassBuilder<GlobalVariables>& /*c*/) {}

    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();

    // Resets firstTimeMainScene, keeps the object across scene loads, sets applicationID.
    void onCreated() override;
};
