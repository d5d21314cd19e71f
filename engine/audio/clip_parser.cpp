// Reading a clip's numbers from data, checking each key.

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"

namespace tn {

namespace {
constexpr EnumName<Waveform> kWaveNames[] = {{"sine", Waveform::Sine},
                                             {"square", Waveform::Square},
                                             {"triangle", Waveform::Triangle},
                                             {"saw", Waveform::Saw}};
}  // namespace

// The pointer is never read; its type alone picks this overload.
EnumNames<Waveform> enumNames(const Waveform*) {
    return {"waveform", kWaveNames};
}

namespace {

using Json = nlohmann::json;

// `j` must be an object, since key() throws for array elements; the callers check that first.
// Rejecting unknown keys turns a misspelt "relase" into an error instead of a silently kept
// default.
bool knownKeys(const Json& j, std::initializer_list<std::string_view> keys, const char* where,
               std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            return error = std::string(where) + ": unknown key '" + it.key() + "'", false;
    return true;
}

// Reads j[key] into out when present; it must be a number within [lo, hi].
bool readNumber(const Json& j, const char* key, float lo, float hi, float& out,
                std::string& error) {
    // An absent key succeeds and leaves `out` alone, so defaults and inherited values survive.
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return error = std::string("'") + key + "' must be a number", false;
    const float v = it->get<float>();
    // Negated so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= lo && v <= hi)) {
        char text[96];
        std::snprintf(text, sizeof text, "'%s' must be from %g to %g", key, lo, hi);
        return error = text, false;
    }
    out = v;
    return true;
}

bool readWave(const Json& j, Waveform& out, std::string& error) {
    const auto it = j.find("wave");
    if (it == j.end()) return true;
    if (readEnumName(*it, out, error)) return true;
    error = "'wave': " + error;
    return false;
}

bool readEnvelope(const Json& j, Envelope& env, std::string& error) {
    const auto it = j.find("envelope");
    if (it == j.end()) return true;
    if (!it->is_object()) return error = "'envelope' must be an object", false;
    const Json& e = *it;
    // The chain stops at the first failure, so `error` holds that one message. Keys not given keep
    // their value in `env`: a voice that sets only "release" inherits the clip's other envelope
    // values.
    return knownKeys(e, {"attack", "decay", "sustain", "hold", "release"}, "envelope", error) &&
           readNumber(e, "attack", 0.f, 60.f, env.attack, error) &&
           readNumber(e, "decay", 0.f, 60.f, env.decay, error) &&
           readNumber(e, "sustain", 0.f, 1.f, env.sustain, error) &&
           readNumber(e, "hold", 0.f, 600.f, env.hold, error) &&
           readNumber(e, "release", 0.f, 60.f, env.release, error);
}

// The sound of a voice: everything but its notes. Missing keys keep what `v` holds.
bool readTimbre(const Json& j, ClipVoice& v, std::string& error) {
    return readWave(j, v.wave, error) && readNumber(j, "noise", 0.f, 1.f, v.noise, error) &&
           readNumber(j, "sweep", -20000.f, 20000.f, v.sweep, error) &&
           readNumber(j, "volume", 0.f, 1.f, v.volume, error) && readEnvelope(j, v.envelope, error);
}

// "E5:0.5" -> pitch "E5", 0.5 beats; "-" is a rest.
bool readNote(const Json& j, float beatSeconds, float& cursor, ClipVoice& v, std::string& error) {
    if (!j.is_string()) return error = "a note must be a string like \"C5\" or \"E5:0.5\"", false;
    const std::string text = j.get<std::string>();
    // With no colon, find gives npos and substr takes the whole text, so "E5" is all pitch and
    // lasts the default one beat.
    const size_t colon = text.find(':');
    const std::string pitch = text.substr(0, colon);
    float beats = 1.f;
    if (colon != std::string::npos) {
        char* end = nullptr;
        const std::string number = text.substr(colon + 1);
        beats = std::strtof(number.c_str(), &end);
        // `*end` catches trailing text such as "0.5x"; the negated range also throws out NaN.
        if (number.empty() || *end != '\0' || !(beats > 0.f && beats <= 64.f))
            return error = "note '" + text + "': beats must be a number above 0", false;
    }
    const float length = beats * beatSeconds;
    if (pitch != "-") {
        float hz = 0.f;
        if (!noteFrequency(pitch, hz))
            return error = "note '" + text + "': unknown pitch (use names like C5, F#4, Bb3)",
                   false;
        v.notes.push_back({cursor, length, hz});
    }
    // Rests move the cursor too. At tempo 120 a beat is 0.5 s, so "C5", "-:0.5", "E5" starts C5 at
    // 0 and E5 at 0.75.
    cursor += length;
    return true;
}

// Reads the notes of a voice; `beatsEnd` gets where its last beat ends.
bool readNotes(const Json& list, float beatSeconds, ClipVoice& v, float& beatsEnd,
               std::string& error) {
    if (!list.is_array() || list.empty()) return error = "'notes' must be a list of notes", false;
    float cursor = 0.f;
    for (const Json& n : list)
        if (!readNote(n, beatSeconds, cursor, v, error)) return false;
    beatsEnd = cursor;
    return true;
}

// The time in seconds when the voice's last release has faded. Rests leave no note behind, so a
// closing rest isn't counted and a voice of rests alone gives 0.
float voiceEnd(const ClipVoice& v) {
    float end = 0.f;
    for (const ClipNote& n : v.notes)
        end = std::max(end, n.start + n.gate + v.envelope.release);
    return end;
}

}  // namespace

// Reads the shared timbre first, then builds the voices in one of three ways: one from 'notes',
// several from 'voices', or, with neither, a single tone at 'frequency'. The length comes last
// because it depends on all the voices. A failure returns null with the reason in `error`.
std::shared_ptr<const AudioClip> AudioClip::parse(const nlohmann::json& clip, std::string& error) {
    // The voice loop below recognizes a missing 'notes' by an empty `error`, so an old message
    // must not linger.
    error.clear();
    if (!clip.is_object()) return error = "'clip' must be an object", nullptr;
    if (!knownKeys(clip,
                   {"wave", "frequency", "sweep", "noise", "envelope", "volume", "loop", "tempo",
                    "notes", "voices"},
                   "clip", error))
        return nullptr;

    ClipVoice base;
    float frequency = 440.f;
    float volume = 1.f;
    float tempo = 120.f;
    bool loop = false;
    if (!readTimbre(clip, base, error) ||
        !readNumber(clip, "frequency", 1.f, 20000.f, frequency, error) ||
        !readNumber(clip, "tempo", 1.f, 1200.f, tempo, error))
        return nullptr;
    // The clip's volume scales the whole clip; voices start at full volume.
    volume = base.volume;
    // Left as read, a clip volume of 0.5 would count in each voice as well and play at 0.25.
    base.volume = 1.f;
    if (const auto it = clip.find("loop"); it != clip.end()) {
        if (!it->is_boolean()) return error = "'loop' must be true or false", nullptr;
        loop = it->get<bool>();
    }

    std::vector<ClipVoice> voices;
    float beatsEnd = 0.f;
    const float beatSeconds = 60.f / tempo;
    const bool hasNotes = clip.contains("notes");
    const bool hasVoices = clip.contains("voices");
    if (hasNotes && hasVoices) return error = "use either 'notes' or 'voices', not both", nullptr;
    if (hasNotes) {
        ClipVoice v = base;
        if (!readNotes(clip["notes"], beatSeconds, v, beatsEnd, error)) return nullptr;
        voices.push_back(std::move(v));
    } else if (hasVoices) {
        const Json& list = clip["voices"];
        if (!list.is_array() || list.empty())
            return error = "'voices' must be a list of voices", nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "voice " + std::to_string(i + 1);
            const Json& vj = list[i];
            ClipVoice v = base;
            float end = 0.f;
            if (!vj.is_object()) return error = where + ": must be an object", nullptr;
            if (!knownKeys(vj, {"wave", "sweep", "noise", "envelope", "volume", "notes"},
                           where.c_str(), error) ||
                !readTimbre(vj, v, error) || !vj.contains("notes") ||
                !readNotes(vj["notes"], beatSeconds, v, end, error)) {
                // Only a missing 'notes' fails without a message. knownKeys has already put "voice
                // 2" in front of its own, so the prefix is added just where it isn't there yet.
                if (error.empty() || error.rfind(where, 0) != 0)
                    error = where + ": " + (error.empty() ? "'notes' is missing" : error);
                return nullptr;
            }
            beatsEnd = std::max(beatsEnd, end);
            voices.push_back(std::move(v));
        }
    } else {
        ClipVoice v = base;
        const Envelope& e = v.envelope;
        // The gate covers everything before the release: attack 0.01, decay 0.1 and hold 0.2 give
        // 0.31 s, and a release of 0.3 makes the clip 0.61 s long.
        v.notes.push_back({0.f, e.attack + e.decay + e.hold, frequency});
        voices.push_back(std::move(v));
    }

    float length = beatsEnd;
    // A loop with notes lasts exactly its beats, so release tails don't delay the repeat: four
    // beats at tempo 120 loop every 2 s, while the same clip unlooped with a 0.3 s release lasts
    // 2.3 s. A looping single tone has no beats and takes its length from its envelope.
    if (!loop || length <= 0.f)
        for (const ClipVoice& v : voices)
            length = std::max(length, voiceEnd(v));
    if (!(length > 0.f))
        return error = "the clip has no length (set an envelope or notes)", nullptr;
    // This bounds the render buffer: at 192000 Hz, the highest rate samples() uses, ten minutes
    // are 115.2 million floats.
    if (length > 600.f) return error = "the clip is longer than ten minutes", nullptr;
    return std::make_shared<const AudioClip>(std::move(voices), length, volume, loop);
}

}  // namespace tn
