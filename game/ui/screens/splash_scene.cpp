#include "game/ui/screens/splash_scene.h"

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

    const bool launchedBefore = GamePrefs::HasKey(PrefKeys::appStartedNumber.name);
    const int32_t launches = launchedBefore ? GamePrefs::Get(PrefKeys::appStartedNumber) + 1 : 1;
    GamePrefs::Set(PrefKeys::appStartedNumber, launches);
    Rate::appStartedNumber = launches;

    startRoutine("LoadScene");
}

tn::Routine SplashScene::LoadScene() {
    while (true) {
        if (myProgress >= 1.f) {
            nest::loadSceneOrLog(*this, sceneToLoad);
            co_return;
        }
        myProgress += kStep;
        if (tn::Image* bar = progressBar.get()) bar->fillAmount = myProgress;
        co_await tn::seconds(kStepSeconds);
    }
}
