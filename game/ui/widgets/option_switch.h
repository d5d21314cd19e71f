#pragma once
// One of the player's options on the settings pop-up, as a switch: the whole row is the
// button, and a tap turns the option over, stores it at once, clicks, and tells the screen
// ("OptionsChanged" to the main camera's object, where the room's clock hears it). `offMark`
// (the switch's off picture, laid over its on picture) shows while the option is off. Each time
// the row is shown it shows what is stored; where the platform cannot carry the option out
// (vibration on a device without it) the row hides itself.
// Data: {"type": "OptionSwitch", "option": "TapToPlace", "offMark": "./Switch/Off"} beside a
// Button whose onClick is {"target": ".", "method": "Toggle"}.

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/state/player_options.h"

namespace tn {
class Image;
}

class OptionSwitch : public tn::Component {
public:
    nest::PlayerOption option = nest::PlayerOption::ToolTips;
    tn::ComponentRef<tn::Image> offMark;

    static void describe(tn::ClassBuilder<OptionSwitch>& c);

    void onEnabled() override;

    void Toggle();

private:
    void show(bool on);
};
