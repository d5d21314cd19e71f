/*
 * Plays and silences the game's sounds through audio sources on child objects. Two static switches
 * are shared by every manager and tested when a sound is requested, while mute flags on the
 * sources silence what is already sounding. On its first frame a manager checks that no other has
 * started, loads the switches, sets the mute flags and starts the gameplay music. Music can end
 * through a per-frame fade, whose source and original volume are kept in members so that it can be
 * cut short. ResetLaunchValues has to run before a first start without stored switches, because
 * the statics begin at zero.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "game/state/game_prefs.h"
#include "game/state/pref_keys.h"

namespace {

// Tests the reference before the clip, so callers can put this first in a condition and then use
// the source directly.
bool hasClip(const tn::ComponentRef<tn::AudioSource>& s) {
    return s && s->clip() != nullptr;
}

}  // namespace

// Zero until ResetLaunchValues sets them to 1, and zero reads as switched off.
int32_t SoundManager::musicOn;
int32_t SoundManager::soundOn;
tn::ComponentRef<SoundManager> SoundManager::instance;

void SoundManager::ResetLaunchValues() {
    musicOn = 1;
    soundOn = 1;
    instance = {};
}

void SoundManager::describe(tn::ClassBuilder<SoundManager>& c) {
    c.field("buttonClick", &SoundManager::buttonClick)
        .field("menuMusic", &SoundManager::menuMusic)
        .field("gameplayMusic", &SoundManager::gameplayMusic)
        .field("toolClick", &SoundManager::toolClick)
        .field("taskCompleted", &SoundManager::taskCompleted)
        .field("error", &SoundManager::error)
        .field("timeCountdown", &SoundManager::timeCountdown)
        .field("popup", &SoundManager::popup);
    c.message("SetSound", &SoundManager::SetSound)
        .message("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .message("Play_ToolClick", &SoundManager::Play_ToolClick)
        .message("Play_TaskCompleted", &SoundManager::Play_TaskCompleted)
        .message("Play_Error", &SoundManager::Play_Error)
        .message("Play_TimeCountdown", &SoundManager::Play_TimeCountdown)
        .message("Stop_TimeCountdown", &SoundManager::Stop_TimeCountdown)
        .message("Play_PopUp", &SoundManager::Play_PopUp)
        .message("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
        .message("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
        .message("Play_MenuMusic", &SoundManager::Play_MenuMusic)
        .message("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
        .message("MuteAllSounds", &SoundManager::MuteAllSounds)
        .message("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

SoundManager* SoundManager::Instance() {
    tn::World* const world = tn::World::current();
    // A manager cached from another world (an earlier run in the same process) does not count.
    if (SoundManager* cached = instance.get(); cached && &cached->world() == world) return cached;
    SoundManager* found = nullptr;
    // Without a current world the search is skipped and null is cached. A manager about to be
    // destroyed is passed over, so a second one removing itself is not picked up here.
    if (world)
        for (SoundManager* m : world->findComponents<SoundManager>())
            if (!m->object().destroyPending()) {
                found = m;
                break;
            }
    // A null result is stored too, which makes the next call search again.
    instance = tn::ComponentRef<SoundManager>(found);
    return found;
}

bool SoundManager::LoadStoredSwitches() {
    // "SoundOn" alone decides whether anything counts as stored; a stored "MusicOn" without it is
    // not read.
    if (!GamePrefs::Has(PrefKeys::SoundOn)) return false;
    soundOn = GamePrefs::Get(PrefKeys::SoundOn);
    musicOn = GamePrefs::Get(PrefKeys::MusicOn);
    return true;
}

// The values reach the preferences only; a caller that wants them flushed calls GamePrefs::Save
// afterwards, as SoundSettings::storeSwitches does.
void SoundManager::StoreSwitches() {
    GamePrefs::Set(PrefKeys::SoundOn, soundOn);
    GamePrefs::Set(PrefKeys::MusicOn, musicOn);
}

// Being kept across scenes is the sign that a manager has started, since onFirstFrame sets it only
// after this check. Of two managers in one scene, the one whose first frame runs first therefore
// stays.
bool SoundManager::anotherIsPlaying() const {
    for (const SoundManager* m : world().findComponents<SoundManager>())
        if (m != this && m->object().keptAcrossScenes() && !m->object().destroyPending())
            return true;
    return false;
}

void SoundManager::onFirstFrame() {
    if (anotherIsPlaying()) {
        object().destroy();  // the first manager's music plays on, not doubled
        return;
    }
    // Marks this manager as started, which is what anotherIsPlaying looks for when a later one
    // arrives.
    object().keepAcrossScenes();
    if (!LoadStoredSwitches()) {
        // Nothing is stored yet: this writes both preferences, so the next LoadStoredSwitches
        // finds them.
        SetSound(true);
    } else if (soundOn == 0) {
        MuteAllSounds();
    } else {
        UnmuteAllSounds();
    }
    // Tests musicOn only. With soundOn 0 and musicOn 1 the music does start, but on a source that
    // was muted just above.
    Play_GameplayMusic();
    // The platform hook may be unset, so it is tested before the call.
    if (world().platform().setScreenNeverSleeps) world().platform().setScreenNeverSleeps(true);
}

void SoundManager::SetSound(bool bEnabled) {
    GamePrefs::Set(PrefKeys::SoundOn, bEnabled ? 1 : 0);
    GamePrefs::Set(PrefKeys::MusicOn, musicOn);
    // Unmuting reaches the music sources too, but music that is switched off stays silent because
    // the play methods test musicOn.
    if (bEnabled)
        UnmuteAllSounds();
    else
        MuteAllSounds();
    // soundOn changes only here, from the preference written above, so field and store agree.
    soundOn = GamePrefs::Get(PrefKeys::SoundOn);
}

void SoundManager::applySwitches() {
    const bool effectsOff = soundOn != 1;
    for (const auto* role :
         {&buttonClick, &toolClick, &taskCompleted, &error, &timeCountdown, &popup})
        if (tn::AudioSource* s = role->get()) s->setMute(effectsOff);
    // MuteAllSounds may have muted the music as well, so its flags are cleared before the gameplay
    // music is started.
    if (musicOn == 1) {
        for (const auto* role : {&menuMusic, &gameplayMusic})
            if (tn::AudioSource* s = role->get()) s->setMute(false);
        Play_GameplayMusic();
        return;
    }
    // The fade has to end before the sources stop; otherwise its routine would go on changing the
    // volume of a stopped source.
    endFade();
    for (const auto* role : {&menuMusic, &gameplayMusic})
        if (tn::AudioSource* s = role->get()) s->stop();
}

// Goes through the child objects rather than the role fields, so a child's source is muted even
// when no field refers to it. Children without a source are skipped.
void SoundManager::setAllMuted(bool muted) {
    for (size_t i = 0; i < object().childCount(); ++i)
        if (tn::AudioSource* s = object().child(i)->get<tn::AudioSource>()) s->setMute(muted);
}

void SoundManager::MuteAllSounds() {
    setAllMuted(true);
}

void SoundManager::UnmuteAllSounds() {
    setAllMuted(false);
}

void SoundManager::Play_ButtonClick() {
    if (hasClip(buttonClick) && soundOn == 1) buttonClick->play();
}

void SoundManager::Play_ToolClick() {
    if (hasClip(toolClick) && soundOn == 1 && !toolClick->isPlaying()) toolClick->play();
}

void SoundManager::Play_TaskCompleted() {
    if (hasClip(taskCompleted) && soundOn == 1) taskCompleted->play();
}

void SoundManager::Play_Error() {
    if (hasClip(error) && soundOn == 1) error->play();
}

void SoundManager::Play_TimeCountdown() {
    if (hasClip(timeCountdown) && soundOn == 1) timeCountdown->play();
}

// Does not test soundOn, so a countdown that began with the sound on can still be stopped after it
// is switched off.
void SoundManager::Stop_TimeCountdown() {
    if (timeCountdown) timeCountdown->stop();
}

void SoundManager::Play_PopUp(float time) {
    // If the sound is switched off during the wait, the source is still played, and only its mute
    // flag keeps it silent.
    if (hasClip(popup) && soundOn == 1) startRoutine(PlayClip(popup, time), "PlayClip");
}

void SoundManager::Play_GameplayMusic() {
    if (hasClip(gameplayMusic) && musicOn == 1 && !gameplayMusic->isPlaying())
        gameplayMusic->play();
}

void SoundManager::Stop_GameplayMusic() {
    // A second fade would take the already lowered volume as the one to restore, hence the
    // isRunning test. The name must match the one endFade uses. From volume 1 the fade takes about
    // 200 frames (1 / 0.005).
    if (hasClip(gameplayMusic) && musicOn == 1 && !isRunning("FadeOut"))
        startRoutine(FadeOut(gameplayMusic, 0.005f), "FadeOut");
}

void SoundManager::Play_MenuMusic() {
    if (hasClip(menuMusic) && musicOn == 1) menuMusic->play();
}

void SoundManager::Stop_MenuMusic() {
    if (hasClip(menuMusic) && musicOn == 1) menuMusic->stop();
}

tn::Routine SoundManager::PlayClip(tn::ComponentRef<tn::AudioSource> Clip, float time) {
    co_await tn::seconds(time);
    // The source may have gone during the wait, so the reference is tested after it.
    if (Clip) Clip->play();
}

tn::Routine SoundManager::FadeOut(tn::ComponentRef<tn::AudioSource> sound, float time) {
    if (!sound) co_return;
    const float remembered = sound->volume();
    // Copied to members because endFade stops this routine from outside and cannot reach its local
    // variables.
    fading_ = sound;
    fadingVolume_ = remembered;
    for (;;) {
        // Tested on each pass, since the source can disappear between two frames.
        if (!sound) break;
        // The exact comparison works because the step below clamps at 0. A volume of 0.012 goes to
        // 0.007, 0.002 and then 0, and the source is stopped one frame later.
        if (sound->volume() == 0.f) {
            sound->stop();
            // Restored only after the stop, so the music is not heard at full volume again, and
            // the next play starts at the right level.
            sound->setVolume(remembered);
            break;
        }
        sound->setVolume(std::max(0.f, sound->volume() - time));
        co_await tn::nextFrame();
    }
    fading_ = {};
}

// A stopped routine never reaches its own restoring step, so the volume is put back here. The
// source itself keeps playing; the caller stops it.
void SoundManager::endFade() {
    if (!isRunning("FadeOut")) return;
    stopRoutine("FadeOut");
    if (tn::AudioSource* s = fading_.get()) s->setVolume(fadingVolume_);
    fading_ = {};
}
