/*
 * Checks two ends of a link held in one object, where the tests decide when each end learns of
 * something by polling it. State such as being connected changes at once, while events and
 * messages wait for the poll of the end they are meant for. A pair starts out connected unless it
 * is made with false; then it has to go through an offer, a search and a connect with the right
 * service and code. The recorders keep the order of reports, so most checks compare whole lists.
 */
#include "platform/link/LoopbackPair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = devicelink::Transport::Bytes;

/// Writes everything an end reports, in order.
struct Recorder {
    std::vector<std::string> events;
    std::vector<Bytes> messages;
    std::vector<devicelink::Transport::Device> devices;

    void Attach(devicelink::Transport& t) {
        // The callbacks are given by position: connected, disconnected, failed, found, message.
        t.setListener({
            [this] { events.push_back("connected"); },
            [this] { events.push_back("disconnected"); },
            [this](const std::string&) { events.push_back("failed"); },
            [this](const devicelink::Transport::Device& d) {
                events.push_back("found");
                devices.push_back(d);
            },
            [this](const Bytes& m) {
                events.push_back("message");
                messages.push_back(m);
            },
        });
    }
};

struct LoopbackPairTest : ::testing::Test {
    Recorder a, b;
    void Attach(devicelink::LoopbackPair& pair) {
        a.Attach(pair.first());
        b.Attach(pair.second());
    }
};

TEST_F(LoopbackPairTest, MadeConnectedReportsTheConnectionAtTheFirstPoll) {
    devicelink::LoopbackPair pair;
    Attach(pair);
    // The pair was connected before the listeners were set, yet they miss nothing, because the
    // report waits for the first poll.
    EXPECT_TRUE(pair.first().isConnected());
    EXPECT_TRUE(a.events.empty());
    pair.first().Poll();
    pair.second().Poll();
    EXPECT_EQ(a.events, std::vector<std::string>{"connected"});
    EXPECT_EQ(b.events, std::vector<std::string>{"connected"});
}

TEST_F(LoopbackPairTest, MessagesArriveWholeSeparatelyAndInOrderOnlyWhenPolled) {
    devicelink::LoopbackPair pair;
    Attach(pair);
    pair.second().Poll();
    b.events.clear();
    EXPECT_TRUE(pair.first().Send({6, 1}));
    // An empty message is still a message: it keeps its place in the order and counts among the
    // three sent.
    EXPECT_TRUE(pair.first().Send({}));
    EXPECT_TRUE(pair.first().Send({1, 2, 3}));
    EXPECT_TRUE(b.messages.empty());
    pair.second().Poll();
    EXPECT_EQ(b.messages, (std::vector<Bytes>{{6, 1}, {}, {1, 2, 3}}));
    pair.second().Poll();
    EXPECT_EQ(b.messages.size(), 3u);  // delivered once
    EXPECT_EQ(pair.first().sentCount(), 3);
}

TEST_F(LoopbackPairTest, AReplySentFromACallbackWaitsForTheNextPoll) {
    devicelink::LoopbackPair pair;
    int echoes = 0;
    // Only the message callback is set, although a connection report is waiting too, so a poll has
    // to cope with callbacks left unset.
    pair.second().setListener({.onMessage = [&](const Bytes& m) { pair.second().Send(m); }});
    pair.first().setListener({.onMessage = [&](const Bytes&) { ++echoes; }});
    pair.first().Send({9});
    pair.second().Poll();
    // The reply was sent during the second end's poll but lies waiting for the first end, which
    // has not been polled yet.
    EXPECT_EQ(echoes, 0);
    pair.first().Poll();
    EXPECT_EQ(echoes, 1);
}

TEST_F(LoopbackPairTest, DisconnectEndsTheLinkForBothEndsAndStopsSending) {
    devicelink::LoopbackPair pair;
    Attach(pair);
    // Neither end has been polled so far, so both reports pile up and must come out in order, the
    // connection before its end.
    pair.second().Disconnect();
    EXPECT_FALSE(pair.first().isConnected());
    EXPECT_FALSE(pair.first().Send({1}));
    pair.first().Poll();
    pair.second().Poll();
    EXPECT_EQ(a.events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_TRUE(b.messages.empty());
    pair.second().Disconnect();  // nothing more to end
    pair.first().Poll();
    EXPECT_EQ(a.events.size(), 2u);
}

TEST_F(LoopbackPairTest, OfferFindAndConnect) {
    devicelink::LoopbackPair pair(false);
    Attach(pair);
    EXPECT_FALSE(pair.first().isConnected());
    pair.first().Listen("service-1");
    pair.second().StartDiscovery();
    pair.second().Poll();
    ASSERT_EQ(b.devices.size(), 1u);
    EXPECT_EQ(b.devices[0].address, "loopback-first");

    pair.second().Connect(b.devices[0].address, "service-2");  // wrong service
    pair.second().Poll();
    EXPECT_EQ(b.events.back(), "failed");
    EXPECT_FALSE(pair.second().isConnected());

    const std::string code = pair.first().offerCode();
    ASSERT_EQ(code.size(), 4u);
    // Picks a code sure to be wrong: if the offer happens to use 1111 it tries 2222, otherwise
    // 1111.
    pair.second().setJoinCode(code == "1111" ? "2222" : "1111");  // a wrong code
    pair.second().Connect("loopback-first", "service-1");
    pair.second().Poll();
    EXPECT_FALSE(pair.second().isConnected());

    pair.second().setJoinCode(code);
    // Neither refusal has closed the offer, so the same one can be joined without another Listen.
    pair.second().Connect("loopback-first", "service-1");
    pair.first().Poll();
    pair.second().Poll();
    EXPECT_TRUE(pair.second().isConnected());
    // The offering end hears nothing of the two refused attempts.
    EXPECT_EQ(a.events, std::vector<std::string>{"connected"});
    EXPECT_EQ(b.events, (std::vector<std::string>{"found", "failed", "failed", "connected"}));
    EXPECT_EQ(pair.first().offerCode(), "") << "the offer is over";
}

TEST_F(LoopbackPairTest, ASearchStartedBeforeTheOfferFindsItWhenItComes) {
    devicelink::LoopbackPair pair(false);
    Attach(pair);
    pair.second().StartDiscovery();
    pair.second().Poll();
    EXPECT_TRUE(b.devices.empty());
    pair.first().Listen("s");
    // The search is not started again: it stays open after a poll that found nothing.
    pair.second().Poll();
    EXPECT_EQ(b.devices.size(), 1u);
}

TEST_F(LoopbackPairTest, SwitchingTheRadioOffDropsTheConnectionAndRefusesNewOnes) {
    devicelink::LoopbackPair pair;
    Attach(pair);
    pair.first().SetRadioEnabled(false);
    // The other end sees the loss at once, without a poll on either side.
    EXPECT_FALSE(pair.second().isConnected());
    // The radio is still off, so this attempt fails. The one poll below then brings all three
    // waiting reports in the order they arose.
    pair.first().Connect("loopback-second", "s");
    pair.first().Poll();
    EXPECT_EQ(a.events, (std::vector<std::string>{"connected", "disconnected", "failed"}));
}

}  // namespace
