/*
 * Counts the launch, then fills the progress bar on a timer and moves on to the home scene. The
 * bar follows time alone, not any loading work. onFirstFrame must set sceneToLoad before it starts
 * LoadScene, which reads the name once the bar is full.
 */
#include "game/ui/screens/splash_scene.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/state/game_prefs.h"
#include "game/ui/rate.h"
#include "game/ui/screens/scene_loads.h"

namespace {

constexpr float kStep = 0.05f;
constexpr float kStepSeconds = 0.05f;

}  // namespace

void SplashScene::describe(tn::ClassBuilder<SplashScene>& c) {
    c.routine("LoadScene", &SplashScene::LoadScene);
}

void SplashScene::onFirstFrame() {
    sceneToLoad = "Home";
    tn::SceneObject* bar = world().findByName("ProgressBar");
    progressBar = bar ? bar->get<tn::Image>() : nullptr;
    if (!progressBar)
        world().log().error(object().path() + ": SplashScene: no \"ProgressBar\" image to fill");

    // A count at the type's maximum stays there (a prompt is due anyway) instead of wrapping.
    const bool launchedBefore = GamePrefs::HasKey(PrefKeys::appStartedNumber.name);
    const int32_t before = launchedBefore ? GamePrefs::Get(PrefKeys::appStartedNumber) : 0;
    const int32_t launches = before < std::numeric_limits<int32_t>::max() ? before + 1 : before;
    GamePrefs::Set(PrefKeys::appStartedNumber, launches);
    // Kept equal to the stored count; a first launch gives 0 + 1 = 1 in both.
    Rate::appStartedNumber = launches;

    startRoutine("LoadScene");
}

tn::Routine SplashScene::LoadScene() {
    while (true) {
        // Tested before the step, so the full bar stays up for one wait; >= also accepts a sum
        // that rounding left slightly above 1.
        if (myProgress >= 1.f) {
            nest::loadSceneOrLog(*this, sceneToLoad);
            co_return;
        }
        myProgress += kStep;
        if (tn::Image* bar = progressBar.get()) bar->fillAmount = myProgress;
        co_await tn::seconds(kStepSeconds);
    }
}
