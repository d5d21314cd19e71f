/*
 * Keeps three things in step with the two static switches of SoundManager: the marker images, the
 * stored preferences and what is heard. Each toggle flips its switch first and sets its marker,
 * then storeSwitches stores, flushes and applies the new state in that order.
 */
#include "game/audio/sound_settings.h"

#include "engine/core/world.h"
#include "engine/render/tintable.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_prefs.h"

namespace {

// The off marker's image: the component of the named object that shows a picture. A missing
// object or image is logged and skipped.
void showMarker(tn::World& world, const char* objectName, bool shown) {
    tn::SceneObject* o = world.findByName(objectName);
    tn::Component* image = nullptr;
    if (o)
        for (const auto& c : o->components())
            if (dynamic_cast<tn::PictureHolder*>(c.get())) {
                // The first picture component found wins, and only that component is enabled or
                // disabled; the object itself is left as it is.
                image = c.get();
                break;
            }
    if (!image) {
        world.log().warning(std::string("SoundSettings: no image on an object '") + objectName +
                            "'");
        return;
    }
    image->setEnabled(shown);
}

}  // namespace

void SoundSettings::describe(tn::ClassBuilder<SoundSettings>& c) {
    c.message("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
        .message("SoundOnOff", &SoundSettings::SoundOnOff)
        .message("MusicOnOff", &SoundSettings::MusicOnOff);
}

void SoundSettings::InitialiseSoundSettings() {
    SoundManager::LoadStoredSwitches();
    if (SoundManager::soundOn == 0) showMarker(world(), "SoundOnOff", true);
    if (SoundManager::musicOn == 0) showMarker(world(), "MusicOnOff", true);
    applySwitches();
}

void SoundSettings::SoundOnOff() {
    // Only 1 counts as on: a switch holding 2 becomes 1 at the first toggle and its marker is
    // hidden.
    const bool turnOff = SoundManager::soundOn == 1;
    SoundManager::soundOn = turnOff ? 0 : 1;
    showMarker(world(), "SoundOnOff", turnOff);
    storeSwitches();
}

void SoundSettings::MusicOnOff() {
    const bool turnOff = SoundManager::musicOn == 1;
    SoundManager::musicOn = turnOff ? 0 : 1;
    showMarker(world(), "MusicOnOff", turnOff);
    storeSwitches();
}

void SoundSettings::storeSwitches() {
    SoundManager::StoreSwitches();
    GamePrefs::Save();
    applySwitches();
}

void SoundSettings::applySwitches() {
    // Without a loaded manager there is nothing to mute; the switches and the store have already
    // been updated by then.
    if (SoundManager* manager = SoundManager::Instance()) manager->applySwitches();
}
