// The URL opener: only plain http and https addresses, started without a shell.

#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/desktop/url_opener.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

// refuseUrl() answers with an empty string for an address that may be opened and with the reason
// otherwise. The first table is therefore compared with "", and the second is searched for a part
// of the reason.
TEST(UrlOpenerTest, OnlyPlainWebAddressesAreOpened) {
    const char* accepted[] = {
        "https://play.google.com/store/apps/details?id=com.studio.tidynest&hl=en",
        "HTTP://example.com",
        "https://example.com:8080/a/b-c_d.e~f#top",
        "https://example.com/%20space%22quote",
    };
    for (const char* url : accepted)
        EXPECT_EQ(refuseUrl(url), "") << url;

    const struct {
        const char* url;
        // A part of the expected reason. For a forbidden character it is that character between
        // single quotes, so "a;b" has to give a reason that contains ';'.
        const char* why;
    } refused[] = {
        {"file:///etc/passwd", "only http and https"},
        {"javascript:alert(1)", "only http and https"},
        {"JavaScript:alert(1)", "only http and https"},
        {"market://details?id=com.studio.tidynest", "only http and https"},
        {"-https://example.com", "only http and https"},
        {"https://", "no site"},
        {"https:///etc/passwd", "no site"},
        {"https://example.com/$(touch x)", "'$'"},
        {"https://example.com/`id`", "'`'"},
        {"https://example.com/a;b", "';'"},
        {"https://example.com/a|b", "'|'"},
        {"https://example.com/a b", "' '"},
        {"https://example.com/'a'", "'''"},
        {"https://example.com/\"a\"", "'\"'"},
        {"https://example.com/a\nb", "'\n'"},
        {"https://example.com/a>b", "'>'"},
    };
    for (const auto& r : refused)
        EXPECT_THAT(refuseUrl(r.url), HasSubstr(r.why)) << r.url;
    // The 20 characters of the site and 3000 letters make 3020, and no character among them is
    // forbidden, so length alone can be the reason.
    EXPECT_THAT(refuseUrl("https://example.com/" + std::string(3000, 'a')), HasSubstr("too long"));
}

// A file that does not exist yet reads as an empty string, which waitForFile() takes to mean "not
// written so far".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits a little for the started program to write its file.
std::string waitForFile(const std::string& path) {
    // 200 tries 10 ms apart wait about two seconds. After that the empty result makes the caller's
    // comparison fail instead of hanging the test.
    for (int i = 0; i < 200; ++i) {
        const std::string text = readFile(path);
        if (!text.empty()) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(UrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentAndARefusedOneNever) {
    TempDir dir;
    const std::string log = dir.file("opened.txt");
    dir.write("opener", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + log + "'\n");
    ::chmod(dir.file("opener").c_str(), 0755);
    UrlOpener opener;
    opener.setProgram(dir.file("opener"));
    std::string error;

    EXPECT_FALSE(opener.open("file:///etc/passwd", error));
    EXPECT_THAT(error, HasSubstr("not opening 'file:///etc/passwd'"));
    const std::string url = "https://example.com/store?id=tidy.nest&x=1";
    ASSERT_TRUE(opener.open(url, error)) << error;
    EXPECT_EQ(waitForFile(log), "1|" + url) << "one argument, the address as it was given";

    // The address was accepted a moment ago, so this failure can come only from starting the
    // program. It is reported through the result and `error`, as a refusal is.
    opener.setProgram(dir.file("missing-opener"));
    EXPECT_FALSE(opener.open(url, error));
    EXPECT_THAT(error, HasSubstr("cannot start"));
}

}  // namespace
}  // namespace tn::test
