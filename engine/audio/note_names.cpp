#include <cmath>

#include "engine/audio/audio_clip.h"

namespace tn {

bool noteFrequency(std::string_view name, float& hz) {
    if (name.empty()) return false;
    // Semitones from A within the same octave.
    static constexpr int kLetterOffset[] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kLetterOffset[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    const int octave = name[i] - '0';
    semitone += 12 * (octave - 4);
    hz = 440.f * std::pow(2.f, static_cast<float>(semitone) / 12.f);
    return true;
}

}  // namespace tn
