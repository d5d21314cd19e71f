// Rendering a clip's voices to samples.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace tn {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The triangle starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
float oscillator(Waveform w, float phase) {  // phase in 0..1
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.f : -1.f;
        case Waveform::Triangle:
            return 4.f * std::fabs(phase - 0.5f) - 1.f;
        case Waveform::Saw:
            return 2.f * phase - 1.f;
    }
    return 0.f;
}

// Level of the attack-decay-sustain part, `t` seconds after the note began.
float rising(const Envelope& e, float t) {
    // `t` is not negative, so a zero attack or decay skips its branch and never divides by zero.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.f - (1.f - e.sustain) * t / e.decay;
    return e.sustain;
}

float envelopeLevel(const Envelope& e, float t, float gate) {
    if (t < gate) return rising(e, t);
    const float r = t - gate;
    if (r >= e.release) return 0.f;
    // The fade starts from the level reached at the gate, not from the sustain: with attack 0.2
    // and gate 0.1 it starts at 0.5.
    return rising(e, gate) * (1.f - r / e.release);
}

// A small deterministic noise source (each clip renders the same every time).
class Noise {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly; 0 to 16777215 maps to -1 up to just below 1.
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }

private:
    uint32_t state_ = 22222u;
};

void renderNote(const ClipVoice& v, const ClipNote& n, int rate, bool loop,
                std::vector<float>& out) {
    const int64_t total = static_cast<int64_t>(out.size());
    const float sounding = n.gate + v.envelope.release;
    const int64_t first = static_cast<int64_t>(std::lround(n.start * rate));
    const int64_t count = static_cast<int64_t>(std::ceil(sounding * rate));
    Noise noise;
    float phase = 0.f;
    float filtered = 0.f;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= total) {
            if (!loop) break;
            // In a loop, a tail that runs past the end wraps to the beginning and sounds under the
            // notes there.
            at %= total;
        }
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float level = envelopeLevel(v.envelope, t, n.gate);
        // The sweep is spread over gate and release together: 440 Hz with a sweep of -400 slides
        // towards 40. The floor of 1 Hz keeps the phase moving forward.
        const float hz = std::max(1.f, n.frequency + v.sweep * std::min(1.f, t / sounding));
        float s = (1.f - v.noise) * oscillator(v.wave, phase);
        if (v.noise > 0.f) {
            // Noise low-passed at the current frequency, so a sweep makes a whoosh.
            const float alpha = 1.f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
            filtered += alpha * (noise.next() - filtered);
            // Low-passing makes noise quieter, more so at low frequencies, and the gain makes up
            // for it, up to 4. At 440 Hz and a rate of 44100, alpha is about 0.061 and the gain
            // about 2.8.
            const float gain = std::min(4.f, std::sqrt((2.f - alpha) / alpha) * 0.5f);
            s += v.noise * filtered * gain;
        }
        out[static_cast<size_t>(at)] += v.volume * level * s;
        phase += hz / static_cast<float>(rate);
        phase -= std::floor(phase);
    }
}

}  // namespace

AudioClip::AudioClip(std::vector<ClipVoice> voices, float length, float volume, bool loop)
    : voices_(std::move(voices)), length_(length), volume_(volume), loop_(loop) {}

const std::vector<float>& AudioClip::samples(int sampleRate) const {
    // Clamped before the lookup, so 4000 and 8000 share one rendering. The clip's own volume_ is
    // not applied to these samples.
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    auto it = rendered_.find(sampleRate);
    if (it != rendered_.end()) return it->second;
    std::vector<float> out(static_cast<size_t>(std::ceil(length_ * sampleRate)), 0.f);
    if (!out.empty())
        for (const ClipVoice& v : voices_)
            for (const ClipNote& n : v.notes)
                renderNote(v, n, sampleRate, loop_, out);
    for (float& s : out)
        s = std::clamp(s, -1.f, 1.f);
    return rendered_.emplace(sampleRate, std::move(out)).first->second;
}

}  // namespace tn
