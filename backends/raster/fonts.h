#pragma once
// The fonts the game draws with, found through fontconfig: a friendly text font, and a colour
// emoji font for the characters it lacks (emoji inside texts and glyph shapes of pictures).

#include <string>

namespace tn {

constexpr const char* kTextFont = "Comfortaa";
constexpr const char* kEmojiFont = "Noto Color Emoji";
// The family the layouts ask for. Emoji are not listed with it: Pango then takes digits and
// the spaces next to emoji from the emoji font too. Characters the text font lacks fall back
// through fontconfig, which takes the colour emoji font for emoji.
constexpr const char* kFontFamilies = "Comfortaa";

// Empty when both fonts are installed; otherwise one line per missing font naming the Debian
// package that brings it.
std::string missingFonts();

}  // namespace tn
