#pragma once
// A sound switch and a music switch, each shown by an off marker: the image of the object
// "SoundOnOff" or "MusicOnOff", enabled while its switch is off. The content starts both
// markers disabled and binds the toggles to its controls. What is heard follows the markers at
// once: the sound switch mutes and unmutes the effects, the music switch stops and restarts the
// music (SoundManager::applySwitches).

#include "engine/core/class_info.h"

class SoundSettings : public tn::Component {
public:
    static void describe(tn::ClassBuilder<SoundSettings>& c);

    void onFirstFrame() override { InitialiseSoundSettings(); }

    // Takes both switches from the store (when "SoundOn" is stored), shows the off markers and
    // makes the sound match them.
    void InitialiseSoundSettings();
    // Toggle one switch and its marker, store both switches, flush the store and make the sound
    // match.
    void SoundOnOff();
    void MusicOnOff();

private:
    void storeSwitches();
    static void applySwitches();
};
