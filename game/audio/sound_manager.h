#pragma once
// All sound of the game: one audio source per role on the children of this object, played and
// stopped on request and silenced by the player's switches. Reached through Instance(); lives
// across scene loads once started. There is one per run: a second manager brought in by a later
// scene removes itself on its first frame, and the first plays on.
//
// Data fields (paths of the child objects that carry the sources): buttonClick, menuMusic,
// gameplayMusic, toolClick, taskCompleted, error, timeCountdown, popup. A source without a clip
// makes its operations do nothing.

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/class_info.h"
#include "engine/core/object_ref.h"

class SoundManager : public tn::Component {
public:
    // Music operations act only while this is 1.
    static int32_t musicOn;
    // Effect operations act only while this is 1; screens pick their sound button's picture
    // from it.
    static int32_t soundOn;

    // The sound manager of the running game, or null while none is loaded. Never creates one.
    static SoundManager* Instance();

    // The stored switches, read by one rule wherever they are read: "SoundOn" counts as stored
    // only while it holds a whole number; then soundOn takes it and musicOn takes "MusicOn" (1,
    // on, when that is absent or not a whole number). False, both switches left alone, when
    // "SoundOn" is not stored.
    static bool LoadStoredSwitches();
    // Stores both switches (not flushed).
    static void StoreSwitches();

    tn::ComponentRef<tn::AudioSource> buttonClick;
    tn::ComponentRef<tn::AudioSource> menuMusic;
    tn::ComponentRef<tn::AudioSource> gameplayMusic;
    tn::ComponentRef<tn::AudioSource> toolClick;
    tn::ComponentRef<tn::AudioSource> taskCompleted;
    tn::ComponentRef<tn::AudioSource> error;
    tn::ComponentRef<tn::AudioSource> timeCountdown;
    tn::ComponentRef<tn::AudioSource> popup;

    static void describe(tn::ClassBuilder<SoundManager>& c);
    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();

    // Start-up: survive scene loads, apply the stored switches, start the gameplay music, keep
    // the screen awake.
    void onFirstFrame() override;

    // The screens' one sound switch: stores "SoundOn" (and "MusicOn" as it is, so the music
    // switch is never read back as off), mutes or unmutes every source, music included, and
    // reads soundOn back. Not flushed.
    void SetSound(bool bEnabled);

    // Makes what is heard match the two switches at once: effects are muted while soundOn is
    // not 1; while musicOn is 1 the music is unmuted and the gameplay music plays, else both
    // music sources stop (a running fade ends, its volume restored).
    void applySwitches();

    void Play_ButtonClick();
    // Dropped while the previous tool click still sounds.
    void Play_ToolClick();
    void Play_TaskCompleted();
    void Play_Error();
    void Play_TimeCountdown();
    void Stop_TimeCountdown();
    // Plays the pop-up sound `time` seconds from now; the switch is tested now only.
    void Play_PopUp(float time);

    // Starts only when not already playing.
    void Play_GameplayMusic();
    // Fades out by 0.005 per frame, then stops; a request while the fade runs changes nothing.
    void Stop_GameplayMusic();
    // From the start, even when already playing.
    void Play_MenuMusic();
    void Stop_MenuMusic();

    // Set or clear the mute flag of the source on every direct child, in child order.
    void MuteAllSounds();
    void UnmuteAllSounds();

    // Waits `time` seconds, then plays the source.
    tn::Routine PlayClip(tn::ComponentRef<tn::AudioSource> Clip, float time);
    // Lowers the volume by `time` each frame; at 0 stops the source and restores its volume.
    tn::Routine FadeOut(tn::ComponentRef<tn::AudioSource> sound, float time);

private:
    void setAllMuted(bool muted);
    // Another manager has already started: this one is the second.
    bool anotherIsPlaying() const;
    // Ends a running fade at once, giving the faded source back its volume.
    void endFade();

    static tn::ComponentRef<SoundManager> instance;
    // The faded source and its volume before the fade, while a fade runs.
    tn::ComponentRef<tn::AudioSource> fading_;
    float fadingVolume_ = 1.f;
};
