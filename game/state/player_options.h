#pragma once
// The player's options, chosen on the settings pop-up and kept in the preference store under
// keys of their own (pref_keys.h). With every option at its default the game plays as it
// always has; tool tips, on by default, only add a picture.
//
//   ToolTips       a wrong tool dropped on a mark lights the bay of the tool that cleans it
//   RelaxedPlay    the room's clock neither counts nor shows: no time-out, no time offer
//   TapToPlace     besides dragging, a tap picks a thing (or a tool) up and a tap puts it down
//   ReducedMotion  no wobble, blinking or pulsing; shorter flights
//   LargerTouch    a touch reaches twice as far for the nearest thing
//   Vibration      a short pulse on a task, a double one on a wrong drop (where the platform
//                  vibrates; elsewhere the option is not offered and reads as off)
//
// Each key holds 1 (on) or 0 (off). An absent key is its default; a value of another type, or
// a number other than 0 and 1, reads as the default too, with one warning per key and run.
// The store is the only copy: an option is read where it is used, so a change takes effect at
// once.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/world_system.h"
#include "game/state/pref_keys.h"

namespace tn {
class World;
}

namespace nest {

enum class PlayerOption {
    ToolTips,
    RelaxedPlay,
    TapToPlace,
    ReducedMotion,
    LargerTouch,
    Vibration
};

// The names content uses for the options: the names of their keys.
tn::EnumNames<PlayerOption> enumNames(const PlayerOption*);

class PlayerOptions : public tn::WorldSystem {
public:
    static constexpr size_t kCount = 6;

    explicit PlayerOptions(tn::World& world) : world_(world) {}

    // The options of a world with the game installed, else null.
    static PlayerOptions* of(const tn::World& world);
    // The option in the running world (tn::World::current()); its default without one.
    static bool On(PlayerOption option);
    static const IntPref& KeyOf(PlayerOption option);

    bool isOn(PlayerOption option) const;
    // Stores the option and writes the store to disk at once.
    void set(PlayerOption option, bool on);
    // Whether this platform can carry the option out (vibration needs a vibrating device).
    bool offered(PlayerOption option) const;

private:
    tn::World& world_;
    mutable std::array<bool, kCount> warned_{};
};

}  // namespace nest
