#pragma once
// The master bus's limiter. A sound whose peaks stay under the knee passes unchanged; a louder
// sum (the music under several effects at once) is turned down smoothly: the limiter looks a
// short way ahead, lowers its gain over that stretch so the loud sample arrives already
// quieter, and lets the gain come back up slowly afterwards. Peaks above the knee bend softly
// towards the ceiling, so no sample goes past it (half a decibel under full scale) and the level
// never jumps from one sample to the next. The output is the input delayed by latency() samples.

#include <vector>

namespace tn {

class Limiter {
public:
    static constexpr float kKnee = 0.8f;          // peaks up to here pass unchanged
    static constexpr float kCeiling = 0.95f;      // no output sample goes above this level
    static constexpr float kLookAhead = 0.0015f;  // seconds
    static constexpr float kRelease = 0.1f;  // seconds for the gain to come most of the way back

    // The level a single peak of `level` (0 or more) comes out at, with no look-ahead: itself up
    // to the knee, then bending towards the ceiling.
    static float shape(float level);

    explicit Limiter(int sampleRate = 44100) { setRate(sampleRate); }

    // Prepares for a sample rate (a new rate starts afresh, in silence, at full gain).
    void setRate(int sampleRate);
    // Limits `frames` samples in place.
    void process(float* samples, int frames);

    int latency() const { return length_ - 1; }
    // The gain applied to the last sample written.
    float gain() const { return gain_; }

private:
    void push(float sample, float& out);
    // The lowest of the last `length_` wanted gains, `wanted` the newest.
    float slideLowest(float wanted);

    int rate_ = 0;
    int length_ = 1;             // look-ahead window, in samples
    float release_ = 1.f;        // share of the way back up per sample
    std::vector<float> delay_;   // the last `length_` input samples
    std::vector<float> lowest_;  // the lowest wanted gain over the window, per sample
    double lowestSum_ = 0.0;
    int at_ = 0;
    float gain_ = 1.f;
    // The window's lowest wanted gain kept as it slides: the wanted gains that may still be the
    // lowest (each lower than every one before it in the ring, oldest first) and the sample
    // each belongs to, in a ring of `length_`.
    std::vector<float> candidates_;
    std::vector<long long> candidateAt_;
    int firstCandidate_ = 0;
    int candidateCount_ = 0;
    long long pushed_ = 0;  // samples pushed since the rate was set
};

}  // namespace tn
