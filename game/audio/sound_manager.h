#pragma once
// All sound of the game: one audio source per role on the children of this object, played and
// stopped on request and silenced by the player's switches. Reached through Instance(); lives
// across scene loads once started.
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

    tn::ComponentRef<tn::AudioSource> buttonClick;
    tn::ComponentRef<tn::AudioSource> menuMusic;
    tn::ComponentRef<tn::AudioSource> gameplayMusic;
    tn::ComponentRef<tn::AudioSource> toolClick;
    tn::ComponentRef<tn::AudioSource> taskCompleted;
    tn::ComponentRef<tn::AudioSource> error;
    tn::ComponentRef<tn::AudioSource> timeCountdown;
    tn::ComponentRef<tn::AudioSource> popup;

    static void describe(tn::ClassBuilder<SoundManager>& c);

    // Start-up: survive scene loads, apply the stored switch, start the gameplay music, keep
    // the screen awake.
    void onFirstFrame() override;

    // Stores "SoundOn" (no flush), mutes or unmutes every source, reads soundOn back.
    void SetSound(bool bEnabled);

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
    // Fades out by 0.005 per frame, then stops.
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
    static tn::ComponentRef<SoundManager> instance;
};
