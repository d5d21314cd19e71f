// Synthesized clips: lengths from their parameters, note names, and the errors of bad data.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// The JSON library throws on malformed text, so the cases must be valid JSON; error is filled by
// AudioClip::parse alone.
AudioClipRef parse(const char* text, std::string& error) {
    return AudioClip::parse(nlohmann::json::parse(text), error);
}

// Without notes the length is the sum of the envelope: 0.01 + 0.1 + 0.2 + 0.3 = 0.61 s. With notes
// it is the beats times 60 / tempo, plus any release past them: C5, a rest and E5:2 are 4 beats, 2
// s at tempo 120, plus 0.05 s.
TEST(AudioClip, LengthComesFromEnvelopeOrBeats) {
    struct Case {
        const char* clip;
        // Three cases limit the tail: a final rest absorbs it, a looping clip keeps its 2 beats (2
        // s at tempo 60) despite a 1 s release, and among several voices the longest decides, here
        // 4 beats against 2.
        float length;
    } const cases[] = {
        {R"({"envelope": {"attack": 0.01, "decay": 0.1, "hold": 0.2, "release": 0.3}})", 0.61f},
        {R"({})", 0.105f},                                             // the default blip
        {R"({"tempo": 120, "notes": ["C5", "-:1", "E5:2"]})", 2.05f},  // beats + last release
        {R"({"tempo": 120, "notes": ["C5", "E5:2", "-:1"]})", 2.f},    // a rest covers the tail
        {R"({"tempo": 60, "loop": true, "envelope": {"release": 1}, "notes": ["C5", "D5"]})", 2.f},
        {R"({"tempo": 120, "voices": [{"notes": ["C5:4"]}, {"notes": ["C3:2"]}]})", 2.05f},
    };
    for (const Case& c : cases) {
        std::string error;
        const AudioClipRef clip = parse(c.clip, error);
        ASSERT_TRUE(clip) << c.clip << ": " << error;
        EXPECT_NEAR(clip->length(), c.length, 1e-5f) << c.clip;
        // A fraction of a sample at the end rounds up, so the buffer is never shorter than the
        // length.
        EXPECT_EQ(clip->samples().size(),
                  static_cast<size_t>(std::ceil(clip->length() * AudioClip::kSampleRate)));
    }
}

TEST(AudioClip, BadDataIsNamed) {
    // The message need only occur within the error, which leaves details such as the frequency
    // limits open. Voices are counted from 1, and tempo belongs to the clip, not to a voice.
    struct Case {
        const char* clip;
        const char* message;
    } const cases[] = {
        {R"([])", "'clip' must be an object"},
        {R"({"wav": "sine"})", "unknown key 'wav'"},
        {R"({"wave": "organ"})",
         "'wave': expected a waveform (sine, square, triangle, saw), got 'organ'"},
        {R"({"frequency": -5})", "'frequency' must be from"},
        {R"({"noise": 2})", "'noise' must be from 0 to 1"},
        {R"({"envelope": {"attack": 0, "decay": 0, "release": 0}})", "no length"},
        {R"({"envelope": {"sustain": "full"}})", "'sustain' must be a number"},
        {R"({"notes": ["H4"]})", "note 'H4': unknown pitch"},
        {R"({"notes": ["C5:0"]})", "note 'C5:0': beats must be"},
        {R"({"notes": []})", "'notes' must be a list"},
        {R"({"voices": [{"notes": ["C5"]}, {"wave": "saw"}]})", "voice 2: 'notes' is missing"},
        {R"({"voices": [{"tempo": 9, "notes": ["C5"]}]})", "voice 1: unknown key 'tempo'"},
        {R"({"loop": 1})", "'loop' must be true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.clip, error)) << c.clip;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.clip << " gave: " << error;
    }
}

// A4 at 440 Hz is the reference, an octave doubles it, and a semitone is a factor of 2^(1/12):
// F#4, three below A4, is 440 * 2^(-3/12) = 369.994.
TEST(AudioClip, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    } const cases[] = {{"A4", 440.f},     {"A5", 880.f},     {"C4", 261.626f},
                       {"F#4", 369.994f}, {"Bb3", 233.082f}, {"C0", 16.352f}};
    for (const Case& c : cases) {
        float hz = 0.f;
        ASSERT_TRUE(noteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
    }
    // Letters must be upper case, and the octave is a single digit that cannot be left out. A lone
    // "-" is a rest in a note list, not a pitch.
    for (const char* bad : {"", "C", "c4", "C#", "C10", "E#x4", "-"}) {
        float hz = 0.f;
        EXPECT_FALSE(noteFrequency(bad, hz)) << bad;
    }
}

TEST(AudioClip, SamplesStayInRangeAndLoopingTailsWrap) {
    std::string error;
    // One long note whose release runs past the end of the beats.
    const AudioClipRef looped = parse(
        R"({"tempo": 60, "loop": true, "envelope": {"sustain": 1, "release": 0.5},
            "notes": ["A4", "-:1"]})",
        error);
    ASSERT_TRUE(looped) << error;
    const std::vector<float>& s = looped->samples();
    float early = 0.f;
    for (size_t i = 0; i < 4410; ++i)
        early = std::max(early, std::fabs(s[i]));
    EXPECT_GT(early, 0.1f) << "the tail sounds at the start";
    float late = 0.f;
    // 66150 samples are 1.5 s at 44100 a second: one beat of A4 at tempo 60 plus the 0.5 s
    // release. What remains of the rest must be exactly zero, not just quiet.
    for (size_t i = 44100 + 22050; i < s.size(); ++i)
        late = std::max(late, std::fabs(s[i]));
    EXPECT_EQ(late, 0.f) << "between the tail's end and the loop point";
    // ASSERT stops at the first sample out of range instead of reporting thousands.
    for (const float v : s)
        ASSERT_LE(std::fabs(v), 1.f);
}

// Every clip of the game reads, has a sensible length, and makes sound.
TEST(AudioClip, TheGamesClipsAreValid) {
    HeadlessBackend backend(testOptions(TIDYNEST_ASSET_DIR));
    AudioSystem* audio = backend.world().system<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // The limits are inclusive ranges, so a clip can be retuned within its role without touching
    // this table.
    struct Role {
        const char* path;
        float minLength, maxLength;
        bool loop;
    } const roles[] = {
        {"Audio/ButtonClick", 0.02f, 0.15f, false},  {"Audio/ToolClick", 0.05f, 0.3f, false},
        {"Audio/TaskCompleted", 0.4f, 2.f, false},   {"Audio/Error", 0.15f, 0.8f, false},
        {"Audio/TimeCountdown", 0.02f, 0.2f, false}, {"Audio/PopUp", 0.15f, 0.6f, false},
        {"Audio/MenuMusic", 10.f, 60.f, true},       {"Audio/GameplayMusic", 10.f, 60.f, true},
    };
    for (const Role& r : roles) {
        std::string error;
        const AudioClipRef clip = audio->clip(r.path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GE(clip->length(), r.minLength) << r.path;
        EXPECT_LE(clip->length(), r.maxLength) << r.path;
        EXPECT_EQ(clip->loop(), r.loop) << r.path;
        float peak = 0.f;
        // The absolute value counts negative swings too; a clip that is silent or nearly so stays
        // below the 0.1 required.
        for (const float v : clip->samples(8000))
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << r.path;
    }
}

}  // namespace
}  // namespace tn::test
