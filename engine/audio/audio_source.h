#pragma once
// Plays one clip. Data fields: "clip" (resource path of a clip), "volume" (0..1), "loop",
// "mute", "playWhenEnabled" (false by default: play whenever the object is enabled).
// Playing is measured on the game clock: a source plays from play() until the clip's length
// has passed, for ever while it loops. A source without a clip never plays. Disabling the
// source or its object stops it.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/class_info.h"

namespace tn {

class AudioSource : public Component {
public:
    static void describe(ClassBuilder<AudioSource>& c);

    const AudioClipRef& clip() const { return clip_; }
    void setClip(AudioClipRef clip);  // stops the source
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    bool playWhenEnabled() const { return playWhenEnabled_; }

    // From the start, even when already playing.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip; 0 while not playing.
    float time() const;
    // What a listener heard, for tests and scripts: how many plays were audible (playing,
    // unmuted, at a volume above 0) at the end of at least one frame, and the last frame the
    // source was audible (0: never). A play muted in the frame it started is not heard.
    uint64_t heardPlays() const { return heardPlays_; }
    uint64_t lastHeardFrame() const { return lastHeardFrame_; }

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class AudioSystem;
    // Adds this source's next `frames` samples into `out`, scaled by volume; silent when muted.
    void mixInto(float* out, int frames, int sampleRate);
    // Called once a frame, after every update: counts the play as heard while it is audible.
    void noteHeard(uint64_t frame);
    double elapsed() const;

    AudioClipRef clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playWhenEnabled_ = false;
    bool playing_ = false;
    double startTime_ = 0.0;  // game clock at play()
    int64_t cursor_ = 0;      // next sample for the mixer
    uint64_t heardPlays_ = 0;
    uint64_t lastHeardFrame_ = 0;
    bool playHeard_ = false;  // the current play has been counted
};

}  // namespace tn
