/*
 * Checks an address and passes it to the platform's opener. The address is tested before the
 * opener is looked for, so a bad one gets the refusal warning even where no pages can be opened.
 */
#include "engine/platform/web_address.h"

#include <string>

#include "engine/core/world.h"

namespace tn {

namespace {

// The prefix must be given in lower case: only s is folded, and only its ASCII letters.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    // Without the cast, bytes of 0x80 and above would be negative where char is signed and be
    // refused as control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const bool https = startsWithNoCase(url, "https://");
    if (!https && !startsWithNoCase(url, "http://")) return false;
    const size_t rest = https ? 8 : 7;
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool openWebAddress(World& world, std::string_view url) {
    if (!isWebAddress(url)) {
        world.log().warning("Refused to open '" + std::string(url) +
                            "': only http and https addresses are opened");
        return false;
    }
    const auto& open = world.platform().openUrl;
    if (!open) {
        world.log().warning("Cannot open '" + std::string(url) +
                            "': this platform has no way to open web pages");
        return false;
    }
    open(std::string(url));
    return true;
}

}  // namespace tn
