/*
 * Turns the player's two sound toggles into switch values, off markers, stored preferences and
 * audible sound. The switches themselves are static fields of SoundManager, so this component
 * holds no copy and reads them afresh whenever it shows markers. A toggle changes the field,
 * updates its marker, then stores, flushes and applies both switches. Markers are found by object
 * name on each use.
 */
#include "game/audio/sound_settings.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/render/tintable.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_prefs.h"

namespace {

// Searches depth first in child order and returns the first match; a child is tested before its
// own descendants, and the root itself is not tested.
tn::SceneObject* findBelow(const tn::SceneObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        tn::SceneObject* child = root.child(i);
        if (child->name() == name) return child;
        if (tn::SceneObject* deeper = findBelow(*child, name)) return deeper;
    }
    return nullptr;
}

// The off marker's image: the component of the named object that shows a picture. The object
// is looked for below the settings first (a pop-up's markers, found even while the pop-up is
// still being shown), then anywhere in the scene. A missing object or image is logged and
// skipped.
void showMarker(const tn::SceneObject& settings, const char* objectName, bool shown) {
    tn::World& world = settings.world();
    tn::SceneObject* o = findBelow(settings, objectName);
    if (!o) o = world.findByName(objectName);
    tn::Component* image = nullptr;
    // Takes the first component that implements PictureHolder, whatever its concrete class.
    if (o)
        for (const auto& c : o->components())
            if (dynamic_cast<tn::PictureHolder*>(c.get())) {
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
    // Lets onEnabled refresh the markers from now on; an activation before the first start is
    // ignored there.
    initialised_ = true;
    SoundManager::LoadStoredSwitches();
    // The markers start disabled, so only a switch that is off needs work here. showMarkers, in
    // contrast, also hides them.
    if (SoundManager::soundOn == 0) showMarker(object(), "SoundOnOff", true);
    if (SoundManager::musicOn == 0) showMarker(object(), "MusicOnOff", true);
    applySwitches();
}

void SoundSettings::showMarkers() {
    showMarker(object(), "SoundOnOff", SoundManager::soundOn == 0);
    showMarker(object(), "MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::SoundOnOff() {
    // Only 1 counts as on: 1 becomes 0 and shows the marker, while any other value becomes 1 and
    // hides it.
    const bool turnOff = SoundManager::soundOn == 1;
    SoundManager::soundOn = turnOff ? 0 : 1;
    showMarker(object(), "SoundOnOff", turnOff);
    storeSwitches();
}

void SoundSettings::MusicOnOff() {
    const bool turnOff = SoundManager::musicOn == 1;
    SoundManager::musicOn = turnOff ? 0 : 1;
    showMarker(object(), "MusicOnOff", turnOff);
    storeSwitches();
}

// StoreSwitches does not flush, so Save follows it. Both switches are written even though one
// changed, which keeps the stored pair complete.
void SoundSettings::storeSwitches() {
    SoundManager::StoreSwitches();
    GamePrefs::Save();
    applySwitches();
}

void SoundSettings::applySwitches() {
    // Without a manager nothing is heard or changed now, but the static switches keep their new
    // values for one that starts later.
    if (SoundManager* manager = SoundManager::Instance()) manager->applySwitches();
}
