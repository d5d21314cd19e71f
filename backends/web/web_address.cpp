/*
 * Decides from its text alone whether an address may be opened: a byte check over the whole
 * string, then the scheme, then the first character after it.
 */
#include "backends/web/web_address.h"

#include <algorithm>
#include <cctype>

namespace tn {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == p;
           });
}

}  // namespace

bool isOpenableWebAddress(std::string_view url) {
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
    if (!plain) return false;
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A host comes first.
    return !rest.empty() && rest.find_first_of("/?#") != 0;
}

}  // namespace tn
