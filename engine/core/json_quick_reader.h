#pragma once
// A quicker reader for the game's data files (RapidJSON's event reader), feeding the same
// document the general JSON reader builds. It reads plain JSON as the files are written; what
// it is not sure of (a malformed text, a number out of a 64-bit integer's or a double's range,
// a byte-order mark, a lone surrogate escape, nesting deeper than data files go) it leaves to the
// general reader by answering false, which then gives the document or says where the text goes
// wrong.
//
// Whatever it reads is the document the general reader gives for the same text: the same
// values of the same types (an integer as unsigned, or signed when it has a minus; a number
// with a fraction or an exponent as a double, rounded as the general reader rounds), objects
// keyed the same way, a repeated key keeping its last value.

#include <string_view>

#include <nlohmann/json.hpp>

namespace tn {

// The document of `text` in `out`, or false (and `out` unspecified) when the general reader
// must decide.
bool readJsonQuickly(std::string_view text, nlohmann::json& out);

}  // namespace tn
