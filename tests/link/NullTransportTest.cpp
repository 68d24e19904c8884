/*
 * Across listening, discovery, a connect attempt and a poll, the listener hears exactly one
 * failure and no connection or found device, while Send returns false and the transport stays
 * unconnected.
 */
#include "platform/link/NullTransport.h"

#include <gtest/gtest.h>

namespace {

TEST(NullTransportTest, NeverConnectsAndSendsNothing) {
    devicelink::NullTransport t;
    int failed = 0, connected = 0, found = 0;
    t.setListener({.onConnected = [&] { ++connected; },
                   .onConnectFailed = [&](const std::string&) { ++failed; },
                   .onDeviceFound = [&](const devicelink::Transport::Device&) { ++found; }});
    t.Listen("s");
    t.StartDiscovery();
    t.Connect("somewhere", "s");
    EXPECT_FALSE(t.Send({1, 2}));
    t.Poll();
    EXPECT_FALSE(t.isConnected());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(found, 0);
}

}  // namespace
