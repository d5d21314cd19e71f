#pragma once
// The game's sound on SDL's audio device. The host mixes on the main thread, once a frame, and
// the samples are queued to the device (SDL's callback thread never runs game code); the queue
// is kept a few frames ahead so a slow frame does not crackle. A machine without a sound device
// (a CI runner, a server) plays silently after one notice in the log.

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace tn {

class SdlAudio {
public:
    // Opens the default device; without one, `notice` says why and the result plays nothing.
    static std::unique_ptr<SdlAudio> open(std::string& notice);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool playing() const { return device_ != 0; }
    int sampleRate() const { return rate_; }

    // Tops the device's queue up from the host's mix.
    void pump(Host& host);
    // While the game is paused the device is silent and its queue emptied.
    void setPaused(bool paused);

private:
    SdlAudio() = default;

    unsigned device_ = 0;
    int rate_ = 0;
    int channels_ = 2;
    std::vector<float> mono_, interleaved_;
};

}  // namespace tn
