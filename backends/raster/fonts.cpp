/*
 * Asks fontconfig for the best match of each needed family and reports those that resolve to
 * another name. The result has one line per missing font and is empty when none is missing.
 */
#include "backends/raster/fonts.h"

#include <strings.h>

#include <fontconfig/fontconfig.h>

namespace tn {
namespace {

struct NeededFont {
    const char* family;
    const char* package;
};
constexpr NeededFont kNeeded[] = {{kTextFont, "fonts-comfortaa"},
                                  {kEmojiFont, "fonts-noto-color-emoji"}};

// Whether fontconfig resolves the family to itself rather than to a stand-in.
bool installed(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return false;
    // The configuration's substitutions and the defaults have to be applied before FcFontMatch for
    // it to choose properly.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // A match usually comes back even for an absent family, as the closest font, so only its name
    // tells whether the family is there.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    FcChar8* name = nullptr;
    // The name belongs to the matched pattern, so it is compared before that pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        found = strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

std::string missingFonts() {
    std::string missing;
    for (const NeededFont& f : kNeeded)
        if (!installed(f.family))
            missing += std::string("the font '") + f.family +
                       "' is not installed: install the Debian package " + f.package +
                       " (scripts/install-deps.sh does)\n";
    return missing;
}

}  // namespace tn
