/*
 * Runs a clip on two separate timelines. The game clock, measured from startTime_, decides whether
 * the source is playing, its time and whether a play counts as heard, while cursor_ advances only
 * as mixInto delivers samples. play() restarts both, and neither corrects the other afterwards.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_field.h"
#include "engine/core/world.h"

namespace tn {

namespace {
// Clock sums drift by a few ulps; a clip is over once this close to its length.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("mute", &AudioSource::mute_)
        .field("playWhenEnabled", &AudioSource::playWhenEnabled_);
    c.message("play", &AudioSource::play).message("stop", &AudioSource::stop);
}

void AudioSource::setClip(AudioClipRef clip) {
    // Stopping first keeps the new clip from inheriting the old start time and cursor while still
    // marked as playing.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

void AudioSource::play() {
    playing_ = clip_ != nullptr;
    playHeard_ = false;
    startTime_ = world().clock().time;
    cursor_ = 0;
}

void AudioSource::stop() {
    playing_ = false;
    cursor_ = 0;
}

double AudioSource::elapsed() const {
    return world().clock().time - startTime_;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    // Without looping, a 2 second clip ends at 1.999999 s; playing_ itself stays set.
    return loop_ || elapsed() < static_cast<double>(clip_->length()) - kEndSlack;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.f;
    const double e = elapsed();
    return static_cast<float>(loop_ ? std::fmod(e, static_cast<double>(clip_->length())) : e);
}

void AudioSource::onEnabled() {
    if (playWhenEnabled_) play();
}

void AudioSource::onDisabled() {
    stop();
}

void AudioSource::noteHeard(uint64_t frame) {
    if (mute_ || volume_ <= 0.f || !isPlaying() || clip_->volume() <= 0.f) return;
    lastHeardFrame_ = frame;
    if (!playHeard_) ++heardPlays_;
    playHeard_ = true;
}

void AudioSource::mixInto(float* out, int frames, int sampleRate) {
    if (!playing_ || !clip_) return;
    const std::vector<float>& s = clip_->samples(sampleRate);
    const int64_t n = static_cast<int64_t>(s.size());
    // Field data is read straight into volume_, bypassing setVolume, so the range is enforced
    // again here.
    const float gain = std::clamp(volume_, 0.f, 1.f) * clip_->volume();
    for (int i = 0; i < frames; ++i) {
        if (cursor_ >= n) {
            if (!loop_ || n == 0) break;
            cursor_ = 0;
        }
        if (!mute_) out[i] += s[static_cast<size_t>(cursor_)] * gain;
        // Muted samples still advance the cursor, so unmuting resumes at the current position, not
        // where the mute began.
        ++cursor_;
    }
}

}  // namespace tn
