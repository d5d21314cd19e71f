#pragma once
// A sound switch and a music switch, each shown by an off marker: the image of the object
// "SoundOnOff" or "MusicOnOff", enabled while its switch is off. The content starts both
// markers disabled and binds the toggles to its controls. What is heard follows the markers at
// once: the sound switch mutes and unmutes the effects, the music switch stops and restarts the
// music (SoundManager::applySwitches).
//
// On a pop-up that opens and closes, the markers are shown afresh each time its object becomes
// active, from the switches as they are then: a screen's own sound button may have changed them
// while the pop-up was closed.

#include "engine/core/class_info.h"

class SoundSettings : public tn::Component {
public:
    static void describe(tn::ClassBuilder<SoundSettings>& c);

    // Shown again after its first start: the markers follow the switches as they are now.
    void onEnabled() override {
        if (initialised_) showMarkers();
    }
    void onFirstFrame() override { InitialiseSoundSettings(); }

    // Takes both switches from the store (when "SoundOn" is stored), shows the off markers and
    // makes the sound match them.
    void InitialiseSoundSettings();
    // Toggle one switch and its marker, store both switches, flush the store and make the sound
    // match.
    void SoundOnOff();
    void MusicOnOff();

private:
    // Each marker shown exactly while its switch is off.
    void showMarkers();
    void storeSwitches();
    static void applySwitches();

    bool initialised_ = false;
};
