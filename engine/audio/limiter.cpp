#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace tn {

float Limiter::shape(float level) {
    if (level <= kKnee) return level;
    constexpr float room = kCeiling - kKnee;
    return kKnee + room * std::tanh((level - kKnee) / room);
}

void Limiter::setRate(int sampleRate) {
    if (sampleRate <= 0 || sampleRate == rate_) return;
    rate_ = sampleRate;
    length_ = std::max(1, static_cast<int>(std::lround(kLookAhead * sampleRate)));
    release_ = 1.f - std::exp(-1.f / (kRelease * static_cast<float>(sampleRate)));
    delay_.assign(static_cast<size_t>(length_), 0.f);
    lowest_.assign(static_cast<size_t>(length_), 1.f);
    lowestSum_ = length_;
    at_ = 0;
    gain_ = 1.f;
    candidates_.assign(static_cast<size_t>(length_), 1.f);
    candidateAt_.assign(static_cast<size_t>(length_), 0);
    firstCandidate_ = 0;
    candidateCount_ = 0;
    pushed_ = 0;
}

void Limiter::push(float sample, float& out) {
    const size_t i = static_cast<size_t>(at_);
    const float level = std::fabs(sample);
    const float wanted = level > kKnee ? shape(level) / level : 1.f;
    // Every window of `length_` wanted gains that ends in the coming stretch holds the gain the
    // oldest sample needs, so their average is no higher: the gain is down when that sample
    // leaves, and it got there in steps of at most 1/length_ of the drop.
    const float lowest = slideLowest(wanted);
    lowestSum_ += static_cast<double>(lowest) - lowest_[i];
    lowest_[i] = lowest;
    const float target = std::min(1.f, static_cast<float>(lowestSum_ / length_));
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;

    const size_t oldest = static_cast<size_t>(at_ + 1 < length_ ? at_ + 1 : 0);
    const float delayed = length_ == 1 ? sample : delay_[oldest];
    delay_[i] = sample;
    at_ = static_cast<int>(oldest);
    out = delayed * gain_;
}

float Limiter::slideLowest(float wanted) {
    // A wanted gain no lower than the new one can never be the lowest again: it leaves first.
    // The samples before the first (none wanted below 1) change nothing, as no gain is above 1.
    // k < 2 * length_ always: a wrap with no division (this runs for every sample).
    const auto slot = [this](int k) { return static_cast<size_t>(k < length_ ? k : k - length_); };
    if (candidateCount_ > 0 && candidateAt_[slot(firstCandidate_)] <= pushed_ - length_) {
        firstCandidate_ = static_cast<int>(slot(firstCandidate_ + 1));  // out of the window
        --candidateCount_;
    }
    while (candidateCount_ > 0 &&
           candidates_[slot(firstCandidate_ + candidateCount_ - 1)] >= wanted)
        --candidateCount_;
    const size_t last = slot(firstCandidate_ + candidateCount_);
    candidates_[last] = wanted;
    candidateAt_[last] = pushed_;
    ++candidateCount_;
    ++pushed_;
    return candidates_[slot(firstCandidate_)];
}

void Limiter::process(float* samples, int frames) {
    for (int n = 0; n < frames; ++n)
        push(samples[n], samples[n]);
}

}  // namespace tn
