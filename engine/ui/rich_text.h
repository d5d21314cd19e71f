#pragma once
// Rich-text markup of interface texts and the debug log:
//   <color=red>…</color>, <color=#rrggbb>, <color=#rrggbbaa>, <size=30>…</size>, <b>…</b>,
//   <i>…</i>, nested in any depth. A tag that is unknown, malformed or not closed (and a closing
//   tag without its opening one) is shown as plain text.

#include <string_view>
#include <vector>

#include "engine/render/render_list.h"

namespace tn {

// Splits the text into runs of one style each, starting from `base`. Adjacent runs of the same
// style are merged; an empty text gives no run.
std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base);

// A colour word of the markup (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey,
// lightblue, lime, magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow,
// orange) or "#rrggbb[aa]".
bool parseMarkupColor(std::string_view s, Color& out);

}  // namespace tn
