/*
 * Exercises the LAN link from the bottom up: first the text of announcement datagrams and the
 * cutting of a byte stream into frames, both without sockets, then transports that talk through
 * real sockets within this process. The fixture makes the client first, because the server has to
 * announce to the port that the client's search was given. Both transports report into recorders,
 * and the tests poll the two sides in turn until a condition holds or the rounds run out. Where a
 * proper client would not send the wanted input, a raw socket takes its place and writes the
 * frames by hand.
 */
#include "platform/link/LanAnnouncement.h"
#include "platform/link/LanFrameReader.h"
#include "platform/link/LanTransport.h"
#include "platform/link/SocketFd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <algorithm>
#include <vector>

namespace {

using devicelink::LanAnnouncement;
using devicelink::LanFrameReader;
using devicelink::LanTransport;
using Bytes = devicelink::Transport::Bytes;
using Kind = LanFrameReader::Kind;

// ----- what travels: announcements and frames -----

TEST(LanAnnouncementTest, ReadsOnlyWellFormedAnnouncements) {
    struct Case {
        // For a refused datagram the port and name below are only fillers, since the loop moves on
        // before comparing them.
        std::string datagram;
        bool valid;
        std::uint16_t port;
        std::string name;
    };
    // The accepted form is a header line, a port line and then the name. The line break after the
    // port is required even when the name is empty, so "1\n" passes and "80" at the end of the
    // datagram does not. The port must lie in 1 to 65535, and "000080" is refused although its
    // value would fit. Angle brackets, control bytes and broken UTF-8 are dropped from a name,
    // which turns "<b>Bob</b>" into "bBob/b", while a name of 200 letters refuses the whole
    // datagram instead of being shortened.
    const std::vector<Case> cases = {
        {"HOLDOUT-LAN 1\n47653\nKitchen PC", true, 47653, "Kitchen PC"},
        {"HOLDOUT-LAN 1\n1\n", true, 1, ""},
        {"HOLDOUT-LAN 1\n65535\n\xD0\x98\xD0\xB3\xD0\xBE\xD1\x80\xD1\x8C", true, 65535, "\xD0\x98\xD0\xB3\xD0\xBE\xD1\x80\xD1\x8C"},
        {"HOLDOUT-LAN 1\n80\n<b>Bob</b>\n\x01\xFF", true, 80, "bBob/b"},
        {"HOLDOUT-LAN 2\n47653\nx", false, 0, ""},
        {"HOLDOUT-LAN 1 47653 x", false, 0, ""},
        {"HOLDOUT-LAN 1\n0\nx", false, 0, ""},
        {"HOLDOUT-LAN 1\n65536\nx", false, 0, ""},
        {"HOLDOUT-LAN 1\n-5\nx", false, 0, ""},
        {"HOLDOUT-LAN 1\n12ab\nx", false, 0, ""},
        {"HOLDOUT-LAN 1\n000080\nx", false, 0, ""},
        {"HOLDOUT-LAN 1\n80", false, 0, ""},
        {"HOLDOUT-LAN 1\n80\n" + std::string(200, 'a'), false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datagram);
        auto a = LanAnnouncement::Parse(c.datagram);
        ASSERT_EQ(a.has_value(), c.valid);
        // The assertion above has already matched the expected refusal, and there is no
        // announcement to look into.
        if (!a) continue;
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->name, c.name);
    }
}

TEST(LanAnnouncementTest, NamesAreCutAtWholeCharactersAndSurviveTheTrip) {
    std::string longRussian;
    for (int i = 0; i < 30; ++i) longRussian += "\xD0\xAF";  // 60 bytes
    const std::string cut = LanAnnouncement::CleanName(longRussian);
    // The limit counts bytes, not letters: 40 bytes are 20 of these two-byte letters.
    EXPECT_EQ(cut.size(), 40u);
    EXPECT_EQ(cut, longRussian.substr(0, 40));
    EXPECT_EQ(LanAnnouncement::CleanName("a\xD0"), "a");            // a character cut short
    // The literal is split because a hex escape takes every hex digit that follows, so "\xAFb"
    // would be read as one number.
    EXPECT_EQ(LanAnnouncement::CleanName("\xC0\xAF" "b"), "b");      // an overlong form
    EXPECT_EQ(LanAnnouncement::CleanName("  \t "), "");
    // A line break inside the name could be mistaken for the format's own separator, so the round
    // trip must lose it together with the control byte 0x7F.
    const LanAnnouncement sent{1234, "Lena\n\x7F"};
    const auto got = LanAnnouncement::Parse(sent.Encode());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->port, 1234);
    EXPECT_EQ(got->name, "Lena");
}

TEST(LanFrameReaderTest, FramesComeWholeHoweverTheStreamIsCut) {
    Bytes stream;
    // A frame is a four-byte length, one kind byte and the body, so these bodies make frames of 5,
    // 8 and 305 bytes and a stream of 318. The empty body is here because it must still come out
    // as a frame of its own.
    const std::vector<Bytes> bodies = {{}, {1, 2, 3}, Bytes(300, 7)};
    for (const Bytes& b : bodies) {
        const Bytes f = LanFrameReader::Encode(Kind::Message, b.data(), b.size());
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Single bytes split even the length field, pieces of five drift across the frame borders, and
    // the whole stream at once brings three frames in one append.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        // The limit equals the longest body, so a body of exactly the limit has to pass.
        LanFrameReader reader(300);
        std::vector<Bytes> got;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            // The last piece may be shorter: 318 bytes in pieces of five leave three at the end,
            // and an unclipped length would read past the stream.
            reader.Append(stream.data() + at, std::min(piece, stream.size() - at));
            // One append can complete several frames, so the reader is drained before more is
            // added.
            while (auto frame = reader.Next()) {
                EXPECT_EQ(frame->kind, Kind::Message);
                got.push_back(frame->body);
            }
        }
        EXPECT_EQ(got, bodies) << "pieces of " << piece;
        EXPECT_EQ(reader.error(), LanFrameReader::Error::None);
    }
}

TEST(LanFrameReaderTest, OversizedAndMalformedFramesSpoilTheStream) {
    struct Case {
        Bytes bytes;
        LanFrameReader::Error error;
    };
    // The length field has its high byte first and counts the kind byte too. With a limit of 100,
    // a length of 102 means a body of 101 bytes and is too large, while a length of 0 leaves no
    // room even for the kind. Kinds 9 and 0 are not known to the reader.
    const std::vector<Case> cases = {
        {{0, 0, 0, 102}, LanFrameReader::Error::TooLarge},  // judged before the body comes
        {{0xFF, 0xFF, 0xFF, 0xFF}, LanFrameReader::Error::TooLarge},
        {{0, 0, 0, 0}, LanFrameReader::Error::Malformed},
        {{0, 0, 0, 1, 9}, LanFrameReader::Error::Malformed},
        {{0, 0, 0, 1, 0}, LanFrameReader::Error::Malformed},
    };
    for (const Case& c : cases) {
        LanFrameReader reader(100);
        reader.Append(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(reader.Next());
        EXPECT_EQ(reader.error(), c.error);
        // After an error the reader can't tell where the next frame starts, so even a perfect
        // frame must not be read and the error has to last.
        const Bytes good = LanFrameReader::Encode(Kind::Message, nullptr, 0);
        reader.Append(good.data(), good.size());
        EXPECT_FALSE(reader.Next()) << "nothing more is read";
    }
    LanFrameReader reader(100);
    // The counterpart of the 102 above: a body of 100 bytes gives a length of 101, which is just
    // allowed. The temporary body lives until the end of this full expression, so its pointer
    // stays valid throughout the call.
    const Bytes largest = LanFrameReader::Encode(Kind::Message, Bytes(100, 1).data(), 100);
    reader.Append(largest.data(), largest.size());
    EXPECT_TRUE(reader.Next());
}

// ----- two transports in one process, through 127.0.0.1 -----

/// Writes everything a transport reports, in order.
struct LanRecorder {
    std::vector<std::string> events;
    std::vector<Bytes> messages;
    std::vector<devicelink::Transport::Device> devices;
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    void Attach(devicelink::Transport& t) {
        // The callbacks are given by position: connected, disconnected, failed, found, message.
        // They capture this recorder's address, so it can be emptied by assignment without
        // attaching it again.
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

/// A socket of the test's own, speaking the link's frames by hand.
struct RawPeer {
    devicelink::SocketFd fd{::socket(AF_INET, SOCK_STREAM, 0)};
    bool Connect(std::uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The socket is blocking, so the result is final when this returns. The kernel completes
        // the handshake for a listening socket, which is why this works before the server has been
        // polled.
        return ::connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the whole test program. A partial write counts as a failure too.
    void Write(const Bytes& b) { ASSERT_EQ(::send(fd.get(), b.data(), b.size(), MSG_NOSIGNAL), static_cast<ssize_t>(b.size())); }
    void Frame(Kind kind, const Bytes& body) { Write(LanFrameReader::Encode(kind, body.data(), body.size())); }
    /// Reads what has come without waiting; true once the other side has closed.
    bool Closed() {
        std::uint8_t buffer[256];
        for (;;) {
            // Waiting here would block the thread that also has to poll the server. Bytes that did
            // arrive, such as the server's hello, are thrown away so that the close behind them
            // can be seen.
            const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0) return true;
            // A reset is also a close: the system may send one when a socket is closed with unread
            // data. Other errors, such as having nothing to read yet, mean that the connection is
            // still open.
            if (n < 0) return errno == ECONNRESET;
        }
    }
};

constexpr const char* kCode = "2468";
/// The hello of a joining side that gives the right code.
Bytes JoinHello(const std::string& service = "svc") { return LanTransport::JoinHelloBody(service, kCode); }

struct LanTransportTest : ::testing::Test {
    static LanTransport::Settings Local() {
        LanTransport::Settings s;
        s.port = 0;  // any free port: tests run side by side
        s.discoveryPort = 0;
        // Announcements go to the loopback address alone, so the tests need no network.
        s.announceTo = {"127.0.0.1"};
        // With no pause between announcements, a search hears an offer within a few polls and
        // repeats come quickly.
        s.announceInterval = std::chrono::milliseconds(0);
        // The size tests are built around this number: 4096 bytes must pass and 4097 must not.
        s.maxMessage = 4096;
        return s;
    }
    std::unique_ptr<LanTransport> server, client;
    LanRecorder s, c;

    // Leaves the client searching and the server ready but not yet offering, so each test calls
    // Listen itself. A second call replaces both transports but doesn't empty the recorders.
    void Make(LanTransport::Settings serverSettings = Local(), LanTransport::Settings clientSettings = Local()) {
        client = std::make_unique<LanTransport>(clientSettings);
        c.Attach(*client);
        client->StartDiscovery();
        // Port 0 in the settings lets the system choose, so the real number is known only once the
        // search has its socket.
        ASSERT_NE(client->discoveryPortInUse(), 0);
        serverSettings.discoveryPort = client->discoveryPortInUse();
        serverSettings.name = "Host A";
        server = std::make_unique<LanTransport>(serverSettings);
        server->setFixedOfferCode(kCode);
        client->setJoinCode(kCode);
        s.Attach(*server);
    }
    /// Polls both sides (as two games' frames would) until `done`, for a few seconds at most.
    bool PollUntil(const std::function<bool()>& done) {
        // The condition is checked after polling, so both sides are polled at least once even if
        // it already holds. The null checks let a test destroy one side and go on with the other.
        for (int i = 0; i < 5000; ++i) {
            if (server) server->Poll();
            if (client) client->Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void PollTimes(int n) {
        // A condition that is true at once makes each call exactly one round without the sleep.
        for (int i = 0; i < n; ++i) PollUntil([] { return true; });
    }
    std::string ServerAddress() const { return "127.0.0.1:" + std::to_string(server->listeningPort()); }
    void ConnectBoth() {
        server->Listen("svc");
        client->Connect(ServerAddress(), "svc");
        ASSERT_TRUE(PollUntil([&] { return server->isConnected() && client->isConnected(); }));
        // One more round gives both sides the chance to report, and shows a connection that is
        // reported twice.
        PollTimes(1);
        ASSERT_EQ(s.count("connected"), 1);
        ASSERT_EQ(c.count("connected"), 1);
    }
};

TEST_F(LanTransportTest, ASearchFindsTheOfferedGameOnceAndJoinsIt) {
    Make();
    server->Listen("svc");
    ASSERT_NE(server->listeningPort(), 0);
    ASSERT_TRUE(PollUntil([&] { return !c.devices.empty(); }));
    PollTimes(20);  // announced again and again: always the one game
    ASSERT_GE(c.devices.size(), 1u);
    // Hearing the same offer again may report it again, but each report must be equal to the
    // first.
    EXPECT_TRUE(std::all_of(c.devices.begin(), c.devices.end(), [&](const auto& d) { return d == c.devices[0]; }));
    EXPECT_EQ(c.devices[0].name, "Host A");
    EXPECT_EQ(c.devices[0].address, ServerAddress());

    client->Connect(c.devices[0].address, "svc");
    ASSERT_TRUE(PollUntil([&] { return s.count("connected") == 1 && c.count("connected") == 1; }));
    EXPECT_TRUE(server->isConnected());
    EXPECT_TRUE(client->isConnected());

    const std::size_t heard = c.devices.size();
    // A new search would hear the offer again if the server still announced it, so an unchanged
    // count shows that it has stopped.
    client->StartDiscovery();  // a connected game is not announced
    PollTimes(20);
    EXPECT_EQ(c.devices.size(), heard);
}

/// Whether a broadcast datagram comes back to this machine at all (not on a machine without a network).
bool BroadcastReachesThisMachine() {
    // The receiver must not block, or a machine where the broadcast never returns would hang the
    // test instead of skipping it.
    devicelink::SocketFd in(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0));
    devicelink::SocketFd out(::socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t size = sizeof a;
    // Binding to port 0 picks a free port, and getsockname then writes that port into the same
    // structure. Below only the address is replaced, so the datagram is sent to the receiver's own
    // port.
    if (::bind(in.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
    ::getsockname(in.get(), reinterpret_cast<sockaddr*>(&a), &size);
    // Without SO_BROADCAST the system refuses to send to the broadcast address.
    const int one = 1;
    ::setsockopt(out.get(), SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    a.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    if (::sendto(out.get(), "?", 1, 0, reinterpret_cast<sockaddr*>(&a), sizeof a) != 1) return false;
    char c = 0;
    // Waits about half a second in all before deciding that the datagram is not coming.
    for (int i = 0; i < 500; ++i) {
        if (::recv(in.get(), &c, 1, 0) == 1) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(LanTransportTest, TheBroadcastAloneFindsTheGame) {
    if (!BroadcastReachesThisMachine()) GTEST_SKIP() << "broadcasts do not come back on this machine";
    LanTransport::Settings broadcastOnly = Local();
    broadcastOnly.announceTo = {"255.255.255.255"};
    Make(broadcastOnly);
    server->Listen("svc");
    ASSERT_TRUE(PollUntil([&] { return !c.devices.empty(); }));
    client->Connect(c.devices[0].address, "svc");  // the address of this machine on its network
    EXPECT_TRUE(PollUntil([&] { return server->isConnected() && client->isConnected(); }));
}

TEST_F(LanTransportTest, AGameOnThisMachineHeardByBroadcastAndLoopbackIsOneGame) {
    if (!BroadcastReachesThisMachine()) GTEST_SKIP() << "broadcasts do not come back on this machine";
    LanTransport::Settings both = Local();
    both.announceTo = {"255.255.255.255", "127.0.0.1"};  // as the game announces
    Make(both);
    server->Listen("svc");
    ASSERT_TRUE(PollUntil([&] { return !c.devices.empty(); }));
    PollTimes(50);
    // The machine's network address would show up here if the broadcast copy were reported as a
    // second game, so every report must carry the loopback address.
    for (const auto& d : c.devices) EXPECT_EQ(d.address, ServerAddress());
    client->Connect(c.devices[0].address, "svc");
    EXPECT_TRUE(PollUntil([&] { return server->isConnected() && client->isConnected(); }));
}

TEST_F(LanTransportTest, MessagesArriveWholeAndInOrderBothWays) {
    Make();
    ConnectBoth();
    // An empty message and one of exactly the limit stand between ordinary ones, so a lost frame
    // or a wrong border would change the list.
    const std::vector<Bytes> toClient = {{1, 2, 3}, {}, Bytes(4096, 0xAB), {6, 1}};
    for (const Bytes& m : toClient) EXPECT_TRUE(server->Send(m));
    EXPECT_TRUE(client->Send({3, 9}));
    // Refusing an oversized message must not harm the connection, which is checked at the end.
    EXPECT_FALSE(server->Send(Bytes(4097, 1))) << "over the limit: not sent";
    ASSERT_TRUE(PollUntil([&] { return c.messages.size() == toClient.size() && s.messages.size() == 1; }));
    // Further polls would bring out a message delivered twice.
    PollTimes(5);
    EXPECT_EQ(c.messages, toClient);
    EXPECT_EQ(s.messages, (std::vector<Bytes>{{3, 9}}));
    EXPECT_TRUE(client->isConnected());
}

TEST_F(LanTransportTest, AClientAskingForAnotherServiceFailsAndTheOfferStands) {
    Make();
    server->Listen("svc");
    client->Connect(ServerAddress(), "other");
    ASSERT_TRUE(PollUntil([&] { return c.count("failed") == 1; }));
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(s.count("connected"), 0);
    // Listen is not called again: the refused client must have left the offer open.
    client->Connect(ServerAddress(), "svc");
    EXPECT_TRUE(PollUntil([&] { return server->isConnected() && client->isConnected(); }));
}

TEST_F(LanTransportTest, BadAddressesAndAbsentGamesFail) {
    Make();
    // Only addresses that fail before anything is sent or looked up: no packet leaves this machine.
    for (const char* address : {"", "some where", "1.2.3.4:0", "1.2.3.4:70000", "a;b:80", "1.2.3.4:8x", "[::1"}) {
        // Emptied for each address, so that the comparison sees one failure, and it has to arrive
        // with a single poll.
        c.events.clear();
        client->Connect(address, "svc");
        client->Poll();
        EXPECT_EQ(c.events, std::vector<std::string>{"failed"}) << address;
    }
    // A port where nobody listens: the one a closed offer had.
    server->Listen("svc");
    // Taken before disconnecting, because the port is read from the open offer.
    const std::string gone = ServerAddress();
    server->Disconnect();
    c.events.clear();
    client->Connect(gone, "svc");
    EXPECT_TRUE(PollUntil([&] { return c.count("failed") == 1; }));
}

TEST_F(LanTransportTest, APeerThatSpeaksBeforeItsHelloIsRefused) {
    struct Case {
        const char* what;
        Kind kind;
        Bytes body;
    };
    // The second case gives the right code but names another service. The third is the hello that
    // the offering side sends, so a peer that merely echoes it must not be let in.
    for (const Case& k : {Case{"a message first", Kind::Message, {6, 1}},
                          Case{"a hello of another game", Kind::Hello, JoinHello("other")},
                          Case{"the offer's own hello", Kind::Hello, LanTransport::HelloBody("svc")},
                          Case{"a keep-alive first", Kind::KeepAlive, {}}}) {
        SCOPED_TRACE(k.what);
        // The old server goes before the record is cleared, so nothing it may report while closing
        // can count in the next round.
        server.reset();
        s = {};
        Make();
        server->Listen("svc");
        RawPeer raw;
        ASSERT_TRUE(raw.Connect(server->listeningPort()));
        raw.Frame(k.kind, k.body);
        // This message would show up in the events if the server went on reading after refusing
        // the first frame.
        raw.Frame(Kind::Message, {1});
        EXPECT_TRUE(PollUntil([&] { return raw.Closed(); }));
        EXPECT_TRUE(s.events.empty()) << "nothing delivered, no connection reported";
        EXPECT_FALSE(server->isConnected());
        // The offer stands for the real client.
        client->Connect(ServerAddress(), "svc");
        EXPECT_TRUE(PollUntil([&] { return server->isConnected(); }));
    }
}

TEST_F(LanTransportTest, APeerThatSaysNothingIsRefusedInTime) {
    LanTransport::Settings impatient = Local();
    // A zero limit has already run out when the server looks, so the test doesn't have to wait for
    // a real one.
    impatient.helloTimeout = std::chrono::milliseconds(0);
    Make(impatient);
    server->Listen("svc");
    RawPeer raw;
    ASSERT_TRUE(raw.Connect(server->listeningPort()));
    EXPECT_TRUE(PollUntil([&] { return raw.Closed(); }));
    EXPECT_TRUE(s.events.empty());
    EXPECT_NE(server->listeningPort(), 0) << "still offered";
}

TEST_F(LanTransportTest, ASearchReportsAtMostSoManyGames) {
    LanTransport::Settings few = Local();
    few.maxDevices = 2;
    Make(Local(), few);
    devicelink::SocketFd out(::socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(client->discoveryPortInUse());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is part of a game's address, so five datagrams from one socket count as five
    // different games.
    for (std::uint16_t port = 1000; port < 1005; ++port) {
        const std::string text = LanAnnouncement{port, "g"}.Encode();
        ::sendto(out.get(), text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    // A datagram that is no announcement must neither be reported nor disturb the search.
    const std::string junk = "GET / HTTP/1.0";
    ::sendto(out.get(), junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ASSERT_TRUE(PollUntil([&] { return c.devices.size() == 2; }));
    // Gives the search time to read what is left, so the limit is tested and not just the first
    // two arrivals.
    PollTimes(20);
    EXPECT_EQ(c.devices.size(), 2u);
    EXPECT_EQ(c.devices[0].address, "127.0.0.1:1000");
}

TEST_F(LanTransportTest, AnOversizedFrameOrASecondConnectionIsRefused) {
    Make();
    server->Listen("svc");
    RawPeer first;
    ASSERT_TRUE(first.Connect(server->listeningPort()));
    // Kept from before the connection, since the offer closes once it has its partner.
    const std::uint16_t port = server->listeningPort();
    first.Frame(Kind::Hello, JoinHello());
    ASSERT_TRUE(PollUntil([&] { return server->isConnected(); }));

    RawPeer second;
    EXPECT_FALSE(second.Connect(port)) << "the offer has closed with its partner";
    EXPECT_TRUE(server->isConnected()) << "the first client stays";

    first.Frame(Kind::Message, {7});
    // 0x1002 is 4098, one kind byte and a body of 4097, which is one over the limit. No body
    // follows, so the server has to decide from the length alone.
    first.Write({0, 0, 0x10, 0x02, 2});  // a body of 4097 bytes is announced
    ASSERT_TRUE(PollUntil([&] { return s.count("disconnected") == 1; }));
    // The proper message sent just before the bad frame must still be delivered.
    EXPECT_EQ(s.messages, (std::vector<Bytes>{{7}}));
    EXPECT_FALSE(server->isConnected());
    EXPECT_EQ(server->listeningPort(), 0) << "the offer ends with its game";
}

TEST_F(LanTransportTest, APeerThatVanishesOrFallsSilentIsLost) {
    Make();
    ConnectBoth();
    client.reset();  // its sockets close with it
    ASSERT_TRUE(PollUntil([&] { return s.count("disconnected") == 1; }));
    EXPECT_FALSE(server->isConnected());
    EXPECT_FALSE(server->Send({1}));

    // A client that says hello and then nothing at all, not even a keep-alive.
    LanTransport::Settings impatient = Local();
    // Only the server is given this limit. Any silence after the hello is then too long, yet the
    // connection must first have been reported, as the last check shows.
    impatient.peerTimeout = std::chrono::milliseconds(0);
    server.reset();
    s = {};
    Make(impatient);
    server->Listen("svc");
    RawPeer raw;
    ASSERT_TRUE(raw.Connect(server->listeningPort()));
    raw.Frame(Kind::Hello, JoinHello());
    EXPECT_TRUE(PollUntil([&] { return s.count("disconnected") == 1; }));
    EXPECT_EQ(s.count("connected"), 1);
}

TEST_F(LanTransportTest, DisconnectEndsTheGameForBothSides) {
    Make();
    ConnectBoth();
    client->Disconnect();
    EXPECT_FALSE(client->isConnected());
    // The side that ended the game gets the report as well, not just its partner.
    ASSERT_TRUE(PollUntil([&] { return s.count("disconnected") == 1 && c.count("disconnected") == 1; }));
    EXPECT_FALSE(client->Send({1}));
    client->Disconnect();  // nothing more to end
    PollTimes(3);
    EXPECT_EQ(c.count("disconnected"), 1);
}

TEST_F(LanTransportTest, SwitchedOffItOffersAndConnectsNothing) {
    Make();
    server->SetRadioEnabled(false);
    EXPECT_FALSE(server->isRadioEnabled());
    server->Listen("svc");
    server->Poll();
    // A refused offer is reported as a failure through the listener, by the next poll.
    EXPECT_EQ(s.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(server->listeningPort(), 0);
    server->SetRadioEnabled(true);
    // The offer refused while switched off doesn't come back by itself; this helper calls Listen
    // anew.
    ConnectBoth();
    client->SetRadioEnabled(false);
    EXPECT_TRUE(PollUntil([&] { return s.count("disconnected") == 1; }));
}

}  // namespace
