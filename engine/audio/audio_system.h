#pragma once
// The world's audio service: the cache of clips read from data, and the mixer the host pushes
// output from (on the main thread, between frames). The headless backend never mixes; sources
// keep their state on the game clock.

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/limiter.h"
#include "engine/core/scene_list.h"
#include "engine/core/world_system.h"

namespace tn {

class World;
class AudioSource;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}

    // The clip at the resource path ("Audio/ButtonClick"), read once; null with a message
    // naming the file on bad data.
    AudioClipRef clip(std::string_view resourcePath, std::string& error);

    // Writes `frames` mono samples at `sampleRate`: the sum of every playing, enabled source on
    // an active object, each scaled by its volume and its clip's volume, muted ones silent,
    // then through the master bus's limiter: never at full scale, and mixLatency() samples late.
    // Advances the sources' playback. A rate other than the output rate becomes the output rate.
    void mix(float* out, int frames, int sampleRate);
    int mixLatency() const { return limiter_.latency(); }

    // The rate the device plays at; 0 (the start) while there is no device. Once it is known,
    // every clip is rendered for it as it is loaded (and the clips already loaded at once), so
    // the first play of a song never stops a frame to synthesize it.
    void setOutputRate(int sampleRate);
    int outputRate() const { return outputRate_; }

    // After every update of the frame: notes which sources are audible (AudioSource::heardPlays).
    void onRender(World& world) override;

private:
    World& world_;
    SceneList<AudioSource*> sources_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    int outputRate_ = 0;
    Limiter limiter_;
};

// The world's clip at the resource path, through its audio system.
AudioClipRef loadClip(World& world, std::string_view resourcePath, std::string& error);

// Registers the audio component types and adds the AudioSystem.
void installAudio(World& world);

}  // namespace tn
