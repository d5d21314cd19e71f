/*
 * Plays the host's mono mix through SDL's audio queue. open() returns an object even when there is
 * no sound; device_ then stays 0, and pump() and setPaused() do nothing. Otherwise pump() tops the
 * queue up to a fixed time ahead and copies each mono sample to all the device's channels.
 */
#include "backends/sdl/sdl_audio.h"

#include <algorithm>

#include <SDL.h>

namespace tn {
namespace {

constexpr int kWantedRate = 48000;
// How far ahead the queue is kept: enough for two slow frames at 60 per second.
constexpr double kAheadSeconds = 0.05;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& notice) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        notice = std::string("No sound: the audio system did not start (") + SDL_GetError() +
                 "); the game plays silently.";
        return audio;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        notice = std::string("No sound device (") + SDL_GetError() + "); the game plays silently.";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return audio;
    }
    // The device may run at another rate or channel count than asked for, so pump() works from
    // what it reports. The sample format may not change, which keeps the queued floats valid.
    audio->device_ = device;
    audio->rate_ = have.freq;
    audio->channels_ = std::max<int>(1, have.channels);
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::pump(Host& host) {
    if (device_ == 0) return;
    const int frameBytes = static_cast<int>(sizeof(float)) * channels_;
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / frameBytes;
    const int wanted = static_cast<int>(rate_ * kAheadSeconds);
    // At 48000 Hz the goal is 2400 frames, so with 1600 still queued 800 are mixed. A queue that
    // is full enough asks the host for nothing.
    const int frames = wanted - queued;
    if (frames <= 0) return;
    mono_.resize(static_cast<size_t>(frames));
    host.mixAudio(mono_.data(), frames, rate_);
    interleaved_.resize(static_cast<size_t>(frames) * channels_);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels_; ++c)
            interleaved_[static_cast<size_t>(i) * channels_ + c] = mono_[static_cast<size_t>(i)];
    SDL_QueueAudio(device_, interleaved_.data(),
                   static_cast<Uint32>(interleaved_.size() * sizeof(float)));
}

void SdlAudio::setPaused(bool paused) {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    // Samples left in the queue would otherwise be heard late, on resuming.
    if (paused) SDL_ClearQueuedAudio(device_);
}

}  // namespace tn
