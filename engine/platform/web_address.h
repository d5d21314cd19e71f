#pragma once
// Opening a web page in the player's browser through the platform's URL opener. Only http and
// https addresses are handed over: anything else (a local file, another app's scheme, a script)
// is refused with a logged warning, so an address read from content can never make the device
// open or run something other than a web page.

#include <string_view>

namespace tn {

class World;

// "http://" or "https://" (in any case) followed by a host, with no spaces or control
// characters anywhere.
bool isWebAddress(std::string_view url);

// Hands the address to the platform; false (and a warning) when it is refused or the platform
// cannot open addresses.
bool openWebAddress(World& world, std::string_view url);

}  // namespace tn
