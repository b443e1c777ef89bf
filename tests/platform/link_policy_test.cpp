// The one rule of which addresses the desktop and the browser open.
#include "platform/link_policy.h"

#include <gtest/gtest.h>

namespace trevlo {
namespace {

// Runs a table of addresses through acceptable_link, which must take https in capitals as well and
// refuse other schemes, a bare "https:", an empty string, and a space or line break inside or
// before the address.
TEST(LinkPolicy, OnlyHttpsAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.morvane.legworkout", true},
        {"HTTPS://example.org/", true},
        {"https:", false},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org/", false},
    };
    // EXPECT lets the later rows run after a mismatch, and the quotes make an empty or space-led
    // address visible in the message.
    for (const Case& c : cases) EXPECT_EQ(acceptable_link(c.url), c.accepted) << '"' << c.url << '"';
}

}  // namespace
}  // namespace trevlo
