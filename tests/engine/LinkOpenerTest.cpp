/*
 * Checks which addresses count as web links and that the opener passes on just those. Each address
 * goes through the bare check and through Open, which must agree, and a recording opener keeps
 * what got through for comparison at the end.
 */
#include "platform/engine/LinkOpener.h"
#include "platform/engine/RecordingLinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LinkOpenerTest, OnlyPlainWebAddressesReachThePlatform) {
    struct Case {
        std::string address;
        bool opens;
    };
    // The accepted cases are http and https in either letter case, with a host and optionally a
    // numeric port, path, query and fragment. The zero-byte case gives its length, 26, because a
    // plain literal would end after 24 characters and leave a good address.
    const Case cases[] = {
        {"https://holdout.example/", true},
        {"http://holdout.example", true},
        {"HTTPS://Holdout.Example:8443/rate?stars=5#top", true},
        {"https://holdout.example/a%20b", true},
        {"", false},
        {"holdout.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:me@holdout.example", false},
        {"ftp://holdout.example/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@holdout.example/", false},
        {"https://holdout.example:/", false},
        {"https://holdout.example:99999x/", false},
        {"https://.example/", false},
        {"https://holdout.example/a b", false},
        {"https://holdout.example/\"; rm -rf ~", false},
        {"https://holdout.example/<script>", false},
        {std::string("https://holdout.example/\0x", 26), false},
        {"https://holdout.example/\n", false},
        {"https://holdout.example/\xD0\xB8", false},
        {"https://holdout.example/" + std::string(2048, 'a'), false},
    };
    RecordingLinkOpener opener;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::IsWebAddress(c.address), c.opens) << c.address;
        EXPECT_EQ(opener.Open(c.address), c.opens) << c.address;
        if (c.opens) expected.push_back(c.address);
    }
    EXPECT_EQ(opener.opened(), expected);
}

}  // namespace
}  // namespace engine
