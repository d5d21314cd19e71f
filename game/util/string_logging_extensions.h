#pragma once
// Wraps text in the rich-text markup of the debug log and text elements, so diagnostic lines
// stand out. Each operation returns a new string; the text is not escaped, so markup inside the
// message stays markup.

#include <cstdint>
#include <string>
#include <string_view>

// The markup's colour words, in this order.
enum class Colors : int32_t {
    aqua,
    black,
    blue,
    brown,
    cyan,
    darkblue,
    fuchsia,
    green,
    grey,
    lightblue,
    lime,
    magenta,
    maroon,
    navy,
    olive,
    purple,
    red,
    silver,
    teal,
    white,
    yellow,
};

// The colour's word, e.g. "lime"; "?" for a value outside the enumeration.
const char* ToString(Colors color);

class StringLoggingExtensions {
public:
    StringLoggingExtensions() = delete;

    // "<color=lime>message</color>"
    static std::string Colored(std::string_view message, Colors color);
    // "<color=#ff8800>message</color>": the code goes in unchanged.
    static std::string Colored(std::string_view message, std::string_view colorCode);
    // "<size=20>message</size>"
    static std::string Sized(std::string_view message, int32_t size);
    // "<b>message</b>"
    static std::string Bold(std::string_view message);
    // "<i>message</i>"
    static std::string Italics(std::string_view message);
};
