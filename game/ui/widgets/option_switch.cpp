/*
 * Shows one player option and flips it on a tap. PlayerOptions holds the state and the row keeps
 * no copy: onEnabled and Toggle both ask it afresh, after checking that the option is offered.
 */
#include "game/ui/widgets/option_switch.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"

void OptionSwitch::describe(tn::ClassBuilder<OptionSwitch>& c) {
    c.field("option", &OptionSwitch::option).field("offMark", &OptionSwitch::offMark);
    c.message("Toggle", &OptionSwitch::Toggle);
}

void OptionSwitch::show(bool on) {
    if (tn::Image* mark = offMark.get()) mark->setEnabled(!on);
}

void OptionSwitch::onEnabled() {
    const nest::PlayerOptions* options = nest::PlayerOptions::of(world());
    if (!options || !options->offered(option)) {
        object().setActive(false);
        return;
    }
    show(options->isOn(option));
}

void OptionSwitch::Toggle() {
    nest::PlayerOptions* options = nest::PlayerOptions::of(world());
    if (!options || !options->offered(option)) return;
    const bool on = !options->isOn(option);
    // Stored before the message goes out, so a receiver that reads the options finds the new
    // value.
    options->set(option, on);
    show(on);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    if (tn::SceneObject* camera = world().mainCameraObject())
        world().sendMessage(*camera, "OptionsChanged");
}
