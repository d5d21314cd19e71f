#pragma once
// Every key the game keeps in the preference store between launches, with its type, the value
// an absent key means, and the part of the game that owns it. Use these constants, never the
// bare strings.

#include <cstdint>
#include <string_view>

// A stored 32-bit integer.
struct IntPref {
    std::string_view name;
    int32_t absent;  // what an absent key means
    std::string_view owner;
};

// A stored string.
struct StringPref {
    std::string_view name;
    std::string_view absent;
    std::string_view owner;
};

namespace PrefKeys {

// Highest room ever opened. Written by GameData::UnlockLevel when the run's LastLevel is
// larger; read by it only.
inline constexpr IntPref LastLevel{"LastLevel", 1, "game state"};
// 1 once the tutorial counts as completed; absent (0) means it is due.
inline constexpr IntPref TUTORIAL{"TUTORIAL", 0, "game state"};
// Sound effects on (1) or off (0); absent means on.
inline constexpr IntPref SoundOn{"SoundOn", 1, "sound"};
// Music switch, 0 or 1; absent means on, as on a first launch (a game that stored only the
// sound switch must not lose its music for good).
inline constexpr IntPref MusicOn{"MusicOn", 1, "sound"};
// Launches since installation or since the rate prompt last opened.
inline constexpr IntPref appStartedNumber{"appStartedNumber", 0, "splash, menus, rate prompt"};
// 1 once the player has answered the rate prompt.
inline constexpr IntPref alreadyRated{"alreadyRated", 0, "menus, rate prompt"};
// Day reached in the daily rewards.
inline constexpr IntPref LevelReward{"LevelReward", 0, "daily rewards"};
// Date and time of the last quit; absent means no earlier quit (the reward day restarts at 0).
inline constexpr StringPref VremeQuit{"VremeQuit", "", "daily rewards"};

// The player's options of the settings pop-up, each 1 (on) or 0 (off); see player_options.h.
// A wrong tool on a mark shows the bay of the tool that cleans it; absent means on.
inline constexpr IntPref ToolTips{"ToolTips", 1, "options"};
// No clock in the rooms; absent means off.
inline constexpr IntPref RelaxedPlay{"RelaxedPlay", 0, "options"};
// A tap picks a thing up and a second tap puts it down; absent means off.
inline constexpr IntPref TapToPlace{"TapToPlace", 0, "options"};
// No shaking or blinking, shorter flights; absent means off.
inline constexpr IntPref ReducedMotion{"ReducedMotion", 0, "options"};
// A touch reaches twice as far for the nearest thing; absent means off.
inline constexpr IntPref LargerTouch{"LargerTouch", 0, "options"};
// Short pulses of the phone on a task and on a wrong drop; absent means off.
inline constexpr IntPref Vibration{"Vibration", 0, "options"};

}  // namespace PrefKeys
