#pragma once
// A sound switch and a music switch, each shown by an off marker: the image of the object
// "SoundOnOff" or "MusicOnOff", enabled while its switch is off. The content starts both
// markers disabled and binds the toggles to its controls.

#include "engine/core/class_info.h"

class SoundSettings : public tn::Component {
public:
    static void describe(tn::ClassBuilder<SoundSettings>& c);

    void onFirstFrame() override { InitialiseSoundSettings(); }

    // Takes both switches from the store (when "SoundOn" is stored) and shows the off markers.
    void InitialiseSoundSettings();
    // Toggle one switch and its marker, then store both switches and flush the store.
    void SoundOnOff();
    void MusicOnOff();

private:
    void storeSwitches();
};
