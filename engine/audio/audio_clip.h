#pragma once
// A sound made from a few numbers instead of a recording: one tone (waveform, frequency, sweep,
// noise, envelope) or short note sequences with a tempo. Samples are rendered once per rate and
// kept; the audio system renders them when the clip is loaded, once a device rate is known.
//
// Resource file ("resources/<path>.json"):
//   {"clip": {
//      "wave": "sine" | "square" | "triangle" | "saw",   (default "sine")
//      "frequency": 660,        Hz at the start of each note (default 440)
//      "sweep": 440,            Hz added over a note's sounding time, may be negative (default 0)
//      "noise": 0.3,            0..1: share of noise, low-passed at the current frequency
//      "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.0, "hold": 0.0,
//                   "release": 0.05},                   seconds; sustain is a level 0..1
//      "volume": 0.8,           0..1 (default 1)
//      "loop": false,           made to repeat: the last notes' tails wrap into the start
//      "tempo": 120,            beats per minute, with "notes" (makes it a sequence)
//      "notes": ["C5", "E5:0.5", "-:1", "G5:2"],       name[:beats], "-" a rest, one beat default
//      "voices": [{"wave": ..., "volume": ..., "envelope": ..., "notes": [...]}, ...]
//   }}
// Voices take the clip's values for keys they leave out; "notes" at the top is one voice.
// Whether a source repeats the clip is the source's own loop flag.
// Length: a tone lasts attack + decay + hold + release. A sequence lasts its beats, plus the
// release of its last note unless it loops (a looping tail wraps into the start).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/enum_names.h"

namespace tn {

enum class Waveform { Sine, Square, Triangle, Saw };
EnumNames<Waveform> enumNames(const Waveform*);

struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.f;  // level held after the decay
    float hold = 0.f;     // seconds at the sustain level (tones only)
    float release = 0.05f;
};

// One sounding note: starts at `start`, held for `gate` seconds, then released.
struct ClipNote {
    float start = 0.f;
    float gate = 0.f;
    float frequency = 440.f;
};

struct ClipVoice {
    Waveform wave = Waveform::Sine;
    float noise = 0.f;
    float sweep = 0.f;
    float volume = 1.f;
    Envelope envelope;
    std::vector<ClipNote> notes;
};

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Reads the object under "clip"; null with an error naming the bad key.
    static std::shared_ptr<const AudioClip> parse(const nlohmann::json& clip, std::string& error);

    AudioClip(std::vector<ClipVoice> voices, float length, float volume, bool loop);

    float length() const { return length_; }  // seconds
    bool loop() const { return loop_; }
    float volume() const { return volume_; }
    const std::vector<ClipVoice>& voices() const { return voices_; }

    // Mono float samples in -1..1 at the rate, length() long; rendered once per rate.
    const std::vector<float>& samples(int sampleRate = kSampleRate) const;
    bool rendered(int sampleRate) const { return rendered_.count(sampleRate) > 0; }

private:
    std::vector<ClipVoice> voices_;
    float length_;
    float volume_;
    bool loop_;
    mutable std::map<int, std::vector<float>> rendered_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// "C5", "F#4", "Bb3" (octave 4 holds A 440 Hz); false for anything else.
bool noteFrequency(std::string_view name, float& hz);

}  // namespace tn
