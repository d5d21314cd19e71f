/*
 * Builds each tagged string in wrap, which reserves the full length before its three appends. The
 * enum overload of Colored gets its word from ToString and passes it to the text overload, so both
 * give the same markup.
 */
#include "game/util/string_logging_extensions.h"

#include <array>

namespace {

// The order must match Colors, because ToString uses the enum value as the index: lime is 10, and
// word 10 is "lime".
constexpr std::array<const char*, 21> kColorWords = {
    "aqua",  "black",  "blue",      "brown",  "cyan",    "darkblue", "fuchsia",
    "green", "grey",   "lightblue", "lime",   "magenta", "maroon",   "navy",
    "olive", "purple", "red",       "silver", "teal",    "white",    "yellow"};

std::string wrap(std::string_view open, std::string_view message, std::string_view close) {
    std::string out;
    out.reserve(open.size() + message.size() + close.size());
    out.append(open).append(message).append(close);
    return out;
}

}  // namespace

const char* ToString(Colors color) {
    // A negative value becomes a huge size_t, so the single bound check below rejects both ends.
    const auto i = static_cast<size_t>(color);
    return i < kColorWords.size() ? kColorWords[i] : "?";
}

std::string StringLoggingExtensions::Colored(std::string_view message, Colors color) {
    return Colored(message, std::string_view(ToString(color)));
}

std::string StringLoggingExtensions::Colored(std::string_view message, std::string_view colorCode) {
    return wrap("<color=" + std::string(colorCode) + ">", message, "</color>");
}

std::string StringLoggingExtensions::Sized(std::string_view message, int32_t size) {
    return wrap("<size=" + std::to_string(size) + ">", message, "</size>");
}

std::string StringLoggingExtensions::Bold(std::string_view message) {
    return wrap("<b>", message, "</b>");
}

std::string StringLoggingExtensions::Italics(std::string_view message) {
    return wrap("<i>", message, "</i>");
}
