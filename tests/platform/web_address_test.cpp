// Which addresses the game hands to the platform's URL opener.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/preference_storage.h"
#include "engine/platform/web_address.h"
#include "host/host.h"

namespace tn::test {
namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsPagesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    // Whitespace is refused wherever it stands: leading, inside, or as a trailing newline. Other
    // schemes fail even when well formed.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.Vardelline", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/page#top", true},
        {"xttps://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@evil", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.Vardelline", false},
        {"intent://scan/#Intent;end", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {" https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWebAddress(c.url), c.web) << "'" << c.url << "'";
}

// A refusal must show in two ways: the false result for the caller, and a log line that quotes the
// address.
TEST(WebAddressTest, APlatformThatCannotOpenPagesSaysSo) {
    HostConfig config;
    config.assetDir = TIDYNEST_ASSET_DIR;
    Host host(std::move(config));
    EXPECT_FALSE(openWebAddress(host.world(), "https://example.com"));
    // Reads only the newest line, so nothing may be logged between the call and this check.
    EXPECT_EQ(host.world().log().lines().back().text,
              "Cannot open 'https://example.com': this platform has no way to open web pages");
}

}  // namespace
}  // namespace tn::test
