#pragma once
// The splash screen: counts the launch in "appStartedNumber" (the rate prompt's schedule), fills
// the bar "ProgressBar" by 0.05 every 0.05 s and, once it is full (about a second), loads the
// home screen.
// Data: {"type": "SplashScene"} anywhere in "Splash"; an object "ProgressBar" with an Image.

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Image;
}

class SplashScene : public tn::Component {
public:
    static void describe(tn::ClassBuilder<SplashScene>& c);

    void onFirstFrame() override;

    // Fills the bar step by step, then loads `sceneToLoad`.
    tn::Routine LoadScene();

    // The fill shown, 0 to 1.
    float progress() const { return myProgress; }

private:
    tn::ComponentRef<tn::Image> progressBar;
    float myProgress = 0.f;
    std::string sceneToLoad;
};
