// The offer and its join code over real sockets on 127.0.0.1. Ports are taken as the system
// gives them (port 0, read back), nothing waits on the wall clock: loopback TCP hands over what
// is sent at once, so a bounded number of polls suffices, and every deadline reads the test's clock.
#include "platform/link/HostPort.h"
#include "platform/link/LanFrameReader.h"
#include "platform/link/LanTransport.h"
#include "platform/link/PairingGate.h"
#include "platform/link/SocketFd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using devicelink::HostPort;
using devicelink::LanFrameReader;
using devicelink::LanTransport;
using devicelink::PairingGate;
using devicelink::Refusal;
using Bytes = devicelink::Transport::Bytes;
using Kind = LanFrameReader::Kind;
using namespace std::chrono_literals;

// ----- the gate and the address, without a network -----

TEST(PairingGateTest, ThreeWrongCodesWithinAMinuteBlockTheHostForTheOffer) {
    PairingGate gate;
    gate.Open("");
    ASSERT_TRUE(PairingGate::IsCode(gate.code()));
    // The code is random, so a fixed wrong one could happen to be right; "0000" gives way to
    // "1111" in that case.
    const std::string wrong = gate.code() == "0000" ? "1111" : "0000";
    // The gate is given the time with each check, so the test passes a minute without waiting.
    const auto t0 = PairingGate::Clock::time_point{} + 1000s;
    EXPECT_EQ(gate.Check("10.0.0.2", wrong, t0), Refusal::WrongCode);
    EXPECT_EQ(gate.Check("10.0.0.2", wrong, t0 + 1s), Refusal::WrongCode);
    // A minute later the first two count no more.
    EXPECT_EQ(gate.Check("10.0.0.2", wrong, t0 + 61s), Refusal::WrongCode);
    // A right code in between does not wipe the count: the wrong ones at 61 s, 62 s and 63 s still
    // add up to three. Had it started over, the check at 63 s would be only the second.
    EXPECT_EQ(gate.Check("10.0.0.2", gate.code(), t0 + 62s), Refusal::None);
    EXPECT_EQ(gate.Check("10.0.0.2", wrong, t0 + 62s), Refusal::WrongCode);
    EXPECT_EQ(gate.Check("10.0.0.2", wrong, t0 + 63s), Refusal::Blocked) << "the third within a minute";
    // The block is looked at before the code, so the right one no longer helps this host.
    EXPECT_EQ(gate.Check("10.0.0.2", gate.code(), t0 + 64s), Refusal::Blocked) << "even the right code now";
    EXPECT_EQ(gate.Check("10.0.0.3", gate.code(), t0 + 64s), Refusal::None) << "another host is not blocked";
    gate.Open("");  // a new offer forgets
    EXPECT_FALSE(gate.isBlocked("10.0.0.2"));
}

TEST(PairingGateTest, CodesAreFourDigitsAndCompareWhole) {
    // The last one is written in full-width digits, which are not the ASCII digits a code is made
    // of.
    for (const char* bad : {"", "123", "12345", "12a4", " 123", "１２３４"}) EXPECT_FALSE(PairingGate::IsCode(bad)) << bad;
    EXPECT_TRUE(PairingGate::IsCode("0000"));
    PairingGate fixed;
    fixed.Open("0420");
    EXPECT_EQ(fixed.code(), "0420");
    fixed.Open("42");  // not a code: a random one
    EXPECT_TRUE(PairingGate::IsCode(fixed.code()));
    EXPECT_TRUE(PairingGate::SameInConstantTime("0420", "0420"));
    // A different last digit, a missing one, one too many, none at all and a different first
    // digit: length counts as much as content.
    for (const char* other : {"0421", "042", "04200", "", "1420"}) EXPECT_FALSE(PairingGate::SameInConstantTime("0420", other));
    PairingGate closed;
    EXPECT_EQ(closed.Check("h", "", {}), Refusal::WrongCode) << "no offer: no code is right";
}

TEST(HostPortTest, ReadsHostsPortsAndIpv6) {
    struct Case {
        std::string text;
        std::optional<HostPort> want;
    };
    // Without a port the one given to Parse is used. A bare IPv6 address is full of colons, so it
    // is taken whole, and only brackets let a port follow it. A port must be 1 to 65535 with
    // nothing after it, and blanks, a leading dash, an empty host and a host of 300 characters are
    // refused.
    const std::vector<Case> cases = {
        {"192.168.1.20", HostPort{"192.168.1.20", 47653}},
        {"192.168.1.20:5000", HostPort{"192.168.1.20", 5000}},
        {"kitchen-pc.lan", HostPort{"kitchen-pc.lan", 47653}},
        {"kitchen-pc.lan:80", HostPort{"kitchen-pc.lan", 80}},
        {"::1", HostPort{"::1", 47653}},
        {"fe80::1%eth0", HostPort{"fe80::1%eth0", 47653}},
        {"[::1]", HostPort{"::1", 47653}},
        {"[::1]:6000", HostPort{"::1", 6000}},
        {"", std::nullopt},
        {":80", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:8x", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]x", std::nullopt},
        {"[]:80", std::nullopt},
        {"a b", std::nullopt},
        {"-oProxyCommand=x;y", std::nullopt},
        {std::string(300, 'a'), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HostPort::Parse(c.text, 47653), c.want) << c.text;
}

// ----- an offer on 127.0.0.1 -----

/// A socket of the test's own, speaking the link's frames by hand.
struct Raw {
    devicelink::SocketFd fd{::socket(AF_INET, SOCK_STREAM, 0)};
    /// Connects from `from`, another address of the loopback network (127.x.y.z) when given.
    explicit Raw(std::uint16_t port, const char* from = nullptr) {
        if (from != nullptr) {
            // The port stays 0, so the system picks one; only the address matters, because the
            // offer counts wrong codes and waiting connections by address.
            sockaddr_in own{};
            own.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &own.sin_addr);
            // Leaves `connected` false, which the tests that depend on the address check for.
            if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) return;
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    bool connected = false;
    /// Sends what the socket takes now; the number of bytes taken.
    std::size_t Offer(const Bytes& b, std::size_t from = 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
        // would end the test program. MSG_DONTWAIT makes a full buffer return at once; the caller
        // sees 0 for that and for an error alike.
        const ssize_t n = ::send(fd.get(), b.data() + from, b.size() - from, MSG_NOSIGNAL | MSG_DONTWAIT);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    void Frame(Kind kind, const Bytes& body) {
        const Bytes b = LanFrameReader::Encode(kind, body.data(), body.size());
        // The frames sent here are small, so the socket must take each in one go; half a frame
        // would make the server wait for the rest.
        ASSERT_EQ(Offer(b), b.size());
    }
    /// Frames received so far, without waiting; `closed` once the other side has closed.
    std::vector<LanFrameReader::Frame> Read() {
        std::uint8_t buffer[512];
        // Reads until the socket has no more. A chunk may end inside a frame; the reader keeps
        // that part for the next call.
        for (;;) {
            const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                reader.Append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // Zero is an orderly close. A reset counts as a close too: it comes when the other
            // side closes with bytes of ours still unread. Any other error, such as nothing there
            // yet, leaves the flag as it was, and once set it stays set.
            closed = closed || n == 0 || (n < 0 && errno == ECONNRESET);
            break;
        }
        std::vector<LanFrameReader::Frame> out;
        while (auto f = reader.Next()) out.push_back(std::move(*f));
        return out;
    }
    // The same limit as the transports' maxMessage in Local.
    LanFrameReader reader{4096};
    bool closed = false;
};

struct LanPairingOnLoopback : ::testing::Test {
    // Moves only when a test adds to it. Settings::now reads it through `this`, so transports
    // already running see the new time at once.
    LanTransport::Clock::time_point clock = LanTransport::Clock::time_point{} + 100s;
    std::unique_ptr<LanTransport> server;
    std::vector<std::string> events;
    std::vector<Refusal> refusals;
    std::size_t messages = 0;

    LanTransport::Settings Local() {
        LanTransport::Settings s;
        s.port = 0;
        s.discoveryPort = 0;
        s.announceTo = {};  // nothing announced: only the test's sockets come
        s.maxMessage = 4096;
        s.now = [this] { return clock; };
        // Names are looked up at once, on the test's thread; the lookup tests put them off.
        s.runLookup = [](const std::function<void()>& job) { job(); };
        return s;
    }
    void Offer() {
        server = std::make_unique<LanTransport>(Local());
        // The callbacks go by position, and an empty one stands for an event the test does not
        // follow here. The third is the failure text and the fifth a received message, which is
        // only counted.
        server->setListener({[this] { events.push_back("connected"); }, [this] { events.push_back("disconnected"); },
                             [this](const std::string&) { events.push_back("failed"); }, {},
                             [this](const Bytes&) { ++messages; }, {}});
        server->Listen("svc");
        // Port 0 was asked for, so the number the system chose has to be read back before anyone
        // can connect.
        ASSERT_NE(server->listeningPort(), 0);
        ASSERT_TRUE(PairingGate::IsCode(server->offerCode()));
    }
    // The offer's code is random; this makes sure the wrong one never equals it.
    std::string Wrong() const { return server->offerCode() == "0000" ? "9999" : "0000"; }
    /// A joining transport of the test, giving `code`.
    std::unique_ptr<LanTransport> Joiner(const std::string& code) {
        // Connect only starts the join. The caller has to poll both ends, which PollUntil does
        // when it is given the joiner, before an event or a refusal arrives.
        auto c = std::make_unique<LanTransport>(Local());
        c->setJoinCode(code);
        c->setListener({[this] { events.push_back("joined"); }, {}, [this](const std::string&) { events.push_back("join failed"); },
                        {}, {}, [this](Refusal r) { refusals.push_back(r); }});
        c->Connect("127.0.0.1:" + std::to_string(server->listeningPort()), "svc");
        return c;
    }
    /// Polls the server (and `other`) until `done`, 200 times at most; no waiting in between.
    bool PollUntil(const std::function<bool()>& done, LanTransport* other = nullptr) {
        // The bound makes a join that never completes fail the test instead of hanging it. The
        // condition is asked after the polls, so at least one round is done.
        for (int i = 0; i < 200; ++i) {
            server->Poll();
            if (other != nullptr) other->Poll();
            if (done()) return true;
        }
        return false;
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

TEST_F(LanPairingOnLoopback, AWrongCodeIsRefusedAndThreeBlockTheAddress) {
    Offer();
    const std::uint16_t port = server->listeningPort();
    for (int i = 0; i < 3; ++i) {
        auto joiner = Joiner(Wrong());
        // The events of all joiners go into one list, so the i-th failure is recognised by the
        // total.
        ASSERT_TRUE(PollUntil([&] { return Count("join failed") == i + 1; }, joiner.get()));
        // The three attempts come at 0, 5 and 10 s, well inside the minute in which wrong codes
        // add up.
        clock += 5s;
    }
    EXPECT_EQ(refusals, (std::vector<Refusal>{Refusal::WrongCode, Refusal::WrongCode, Refusal::Blocked}));
    auto right = Joiner(server->offerCode());
    // The fourth failure in all: three wrong codes before it, and now the right one.
    ASSERT_TRUE(PollUntil([&] { return Count("join failed") == 4; }, right.get()));
    EXPECT_EQ(refusals.back(), Refusal::Blocked) << "the right code too, from a blocked address";
    EXPECT_EQ(Count("connected"), 0);
    EXPECT_EQ(server->listeningPort(), port) << "the offer stands";
}

TEST_F(LanPairingOnLoopback, StrangersThatFailBeforeTheirHelloChangeNothing) {
    Offer();
    const std::uint16_t port = server->listeningPort();
    // An address each, so that what one does is not counted against another.
    Raw junk(port, "127.0.0.2"), silent(port, "127.0.0.3"), quitter(port, "127.0.0.4"), oversize(port, "127.0.0.5");
    ASSERT_TRUE(junk.connected && silent.connected && quitter.connected && oversize.connected);
    // A well-formed frame, but of the wrong kind: a newcomer has to begin with a hello.
    junk.Frame(Kind::Message, {4, 0, 1, 2, 3, 4});
    // The first four bytes are the length, high byte first: 0, 0, 2, 0 is 2 * 256 = 512; the fifth
    // is the kind. No body follows, so the server must close on the announced length alone.
    oversize.Offer({0, 0, 2, 0, 1});  // a hello of 512 bytes is announced
    quitter.fd.Close();
    // `closed` changes only inside Read, so the condition has to read the sockets each round. The
    // one still waiting is the silent newcomer.
    ASSERT_TRUE(PollUntil([&] {
        junk.Read();
        oversize.Read();
        return junk.closed && oversize.closed && server->pendingCount() == 1;
    }));
    // The clock is moved only after the others are gone, so that the deadline explains no close
    // but this one.
    clock += 6s;  // past the hello deadline of the silent one
    ASSERT_TRUE(PollUntil([&] {
        silent.Read();
        return silent.closed;
    }));
    EXPECT_TRUE(events.empty()) << "no partner, no failure: the offer knows nothing happened";
    EXPECT_EQ(server->listeningPort(), port);
    EXPECT_EQ(server->pendingCount(), 0u);

    // The offer must still take a partner after all that.
    auto joiner = Joiner(server->offerCode());
    ASSERT_TRUE(PollUntil([&] { return server->isConnected() && joiner->isConnected(); }, joiner.get()));
    EXPECT_EQ(Count("connected"), 1);
}

TEST_F(LanPairingOnLoopback, IdleNewcomersDoNotStopARealJoin) {
    Offer();
    const std::uint16_t port = server->listeningPort();
    // More idle connections, each from an address of its own, than the offer keeps waiting: the
    // oldest make room.
    std::vector<std::unique_ptr<Raw>> idle;
    std::vector<std::string> from;
    // Three more than the limit, so the count can settle at kMaxPending only if the server lets
    // some go.
    for (std::size_t i = 0; i < LanTransport::kMaxPending + 3; ++i) from.push_back("127.0.1." + std::to_string(i + 1));
    for (const std::string& a : from) idle.push_back(std::make_unique<Raw>(port, a.c_str()));
    ASSERT_TRUE(PollUntil([&] { return server->pendingCount() == LanTransport::kMaxPending; }));
    Raw halfHello(port, "127.0.2.1");
    // 60 bytes are announced and one is sent, so the frame never completes. It arrives when the
    // list is full and has to find a place like the joiner after it.
    halfHello.Offer({0, 0, 0, 60, 1, 'h'});  // a hello that never ends
    auto joiner = Joiner(server->offerCode());
    ASSERT_TRUE(PollUntil([&] { return server->isConnected() && joiner->isConnected(); }, joiner.get()));
    EXPECT_EQ(Count("connected"), 1);
    EXPECT_EQ(Count("joined"), 1);
    // Port 0 means that nothing listens any more, so a test that opens a new offer must read the
    // port again.
    EXPECT_EQ(server->listeningPort(), 0) << "with a partner the offer closes";
    EXPECT_EQ(server->pendingCount(), 0u) << "and the waiting newcomers go";
    halfHello.Read();
    EXPECT_TRUE(halfHello.closed);
}

TEST_F(LanPairingOnLoopback, AQuickOpenerCannotPushOutAnotherAddressesJoin) {
    Offer();
    const std::uint16_t port = server->listeningPort();
    // It comes first and is therefore the oldest one waiting; if age alone decided who makes room,
    // it would be the first to go.
    Raw real(port, "127.0.0.9");
    ASSERT_TRUE(real.connected);
    ASSERT_TRUE(PollUntil([&] { return server->pendingCount() == 1; }));
    // Strangers from five addresses open three connections each, one after the other, faster
    // than anybody says hello: together more than the offer keeps waiting.
    std::vector<std::unique_ptr<Raw>> strangers;
    // 5 addresses times 3 rounds is 15 connections, and the real one makes 16.
    for (int round = 0; round < 3; ++round) {
        for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
            strangers.push_back(std::make_unique<Raw>(port, from));
            ASSERT_TRUE(strangers.back()->connected);
            // Polled after each connection, so the server takes them in one at a time and has to
            // decide each time who makes room.
            server->Poll();
        }
    }
    ASSERT_TRUE(PollUntil([&] { return server->pendingCount() == LanTransport::kMaxPending; }));
    real.Read();
    ASSERT_FALSE(real.closed) << "the one real newcomer keeps its place";
    // The hello is written by hand and sent late, after the crowd. The clock has not moved, so the
    // hello deadline plays no part.
    real.Frame(Kind::Hello, LanTransport::JoinHelloBody("svc", server->offerCode()));
    ASSERT_TRUE(PollUntil([&] { return server->isConnected(); }));
    EXPECT_EQ(Count("connected"), 1);

    // One address alone holds no more than its share, however often it opens.
    server->Disconnect();
    server->Listen("svc");
    std::vector<std::unique_ptr<Raw>> one;
    // Whether a connection is kept is not checked one by one, since those above the share are let
    // go; only the number that remains matters.
    for (int i = 0; i < 12; ++i) {
        one.push_back(std::make_unique<Raw>(server->listeningPort(), "127.0.0.2"));
        server->Poll();
    }
    ASSERT_TRUE(PollUntil([&] { return server->pendingCount() == LanTransport::kMaxPendingPerHost; }));
    Raw other(server->listeningPort(), "127.0.0.3");
    // The share is counted for each address, so a second address still gets in on top of it.
    ASSERT_TRUE(PollUntil([&] { return server->pendingCount() == LanTransport::kMaxPendingPerHost + 1; }));
}

TEST_F(LanPairingOnLoopback, AFloodFromThePartnerIsTakenSixteenMessagesAPoll) {
    Offer();
    Raw partner(server->listeningPort());
    partner.Frame(Kind::Hello, LanTransport::JoinHelloBody("svc", server->offerCode()));
    ASSERT_TRUE(PollUntil([&] { return server->isConnected(); }));
    // 20 000 placements of 10 bytes on the wire, sent as fast as the socket takes them.
    Bytes flood;
    // Five bytes of body and five of header make the 10 on the wire, 200 000 bytes in all.
    const Bytes placement{4, 1, 0x10, 0x00, 0x20};
    for (int i = 0; i < 20000; ++i) {
        const Bytes f = LanFrameReader::Encode(Kind::Message, placement.data(), placement.size());
        flood.insert(flood.end(), f.begin(), f.end());
    }
    std::size_t sent = 0;
    std::size_t most = 0;
    int polls = 0;
    // Ends when all have arrived; the limit of 5000 polls keeps a lost message from looping
    // forever.
    for (; polls < 5000 && messages < 20000; ++polls) {
        // The socket may take only part, even the middle of a frame, so the next round goes on
        // from `sent`. When everything is sent, this offers zero bytes and adds nothing.
        sent += partner.Offer(flood, sent);
        // About one frame of play per poll. At 16 messages a poll the flood takes 1250 polls, 20 s
        // on this clock, so the link also has to stay up over that time.
        clock += 16ms;
        const std::size_t before = messages;
        server->Poll();
        most = std::max(most, messages - before);
        partner.Read();  // keep-alives
    }
    EXPECT_EQ(messages, 20000u) << "nothing lost, only spread out";
    // Equal, not just at most: the cap is reached and never passed.
    EXPECT_EQ(most, devicelink::Transport::kMessagesPerPoll);
    // 20000 / 16 = 1250, the fewest polls that can bring them all in under the cap.
    EXPECT_GE(polls, 20000 / 16);
    EXPECT_TRUE(server->isConnected());
}

TEST_F(LanPairingOnLoopback, ThePartnerIsReachedByHostNameAndIpv6) {
    Offer();
    const std::string port = std::to_string(server->listeningPort());
    std::vector<std::string> addresses = {"localhost:" + port};
    devicelink::SocketFd v6(::socket(AF_INET6, SOCK_STREAM, 0));
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    any.sin6_addr = in6addr_loopback;
    // A trial bind on a port of the system's choice: a machine without IPv6 loopback fails here,
    // and the test then goes by name only.
    if (v6 && ::bind(v6.get(), reinterpret_cast<sockaddr*>(&any), sizeof any) == 0) addresses.push_back("[::1]:" + port);
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        events.clear();
        server->Disconnect();
        server->Listen("svc");
        // Listen asks for port 0 again, so the port the list was built with may no longer be the
        // right one.
        const std::string fresh = std::to_string(server->listeningPort());
        auto joiner = std::make_unique<LanTransport>(Local());
        joiner->setJoinCode(server->offerCode());
        // Keeps all up to the last colon and puts the fresh port behind it. The search runs from
        // the end because an IPv6 host has colons of its own.
        joiner->Connect(address.substr(0, address.rfind(':') + 1) + fresh, "svc");
        EXPECT_TRUE(PollUntil([&] { return server->isConnected() && joiner->isConnected(); }, joiner.get()));
    }
}

using devicelink::JoinFailure;
using devicelink::NameLookup;

/// A joining side whose name lookups wait until the test runs them.
struct LookupOnLoopback : LanPairingOnLoopback {
    // Lookups handed over by the joiner and not yet run. Until RunLookups, the resolver is not
    // called and `asked` stays as it is.
    std::vector<std::function<void()>> jobs;
    std::vector<std::string> asked;
    std::vector<JoinFailure> failures;
    /// What the resolver answers: the system's for "localhost", else `answer`.
    NameLookup::Result answer{std::nullopt, "Name or service not known"};

    std::unique_ptr<LanTransport> Resolving() {
        LanTransport::Settings s = Local();
        // Takes the place of the immediate runLookup from Local, so a test decides when the answer
        // comes, or that it never does.
        s.runLookup = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        s.resolve = [this](const std::string& host, std::uint16_t port) {
            asked.push_back(host);
            return host == "localhost" ? NameLookup::System(host, port) : answer;
        };
        auto c = std::make_unique<LanTransport>(s);
        // The last callback gives the reason as a JoinFailure, next to the failure text in the
        // third; a failed join is expected to report both.
        c->setListener({[this] { events.push_back("joined"); }, {}, [this](const std::string&) { events.push_back("join failed"); },
                        {}, {}, {}, [this](JoinFailure f) { failures.push_back(f); }});
        return c;
    }
    void RunLookups() {
        // Runs on the test's thread, possibly after the joiner has given up; the late answer must
        // then have no effect.
        for (auto& job : jobs) job();
        jobs.clear();
    }
};

TEST_F(LookupOnLoopback, AHostNameIsLookedUpWhileThePollsGoOn) {
    Offer();
    auto joiner = Resolving();
    joiner->setJoinCode(server->offerCode());
    joiner->Connect("localhost:" + std::to_string(server->listeningPort()), "svc");
    ASSERT_EQ(jobs.size(), 1u) << "the lookup is handed away, not done in Connect";
    EXPECT_TRUE(asked.empty());
    // Expected to fail: all 200 rounds pass with nobody reaching the offer and no event, because
    // the address is not known yet.
    EXPECT_FALSE(PollUntil([&] { return server->pendingCount() > 0 || !events.empty(); }, joiner.get()));
    EXPECT_TRUE(joiner->isLookingUp()) << "the attempt waits for its address";
    RunLookups();
    ASSERT_TRUE(PollUntil([&] { return server->isConnected() && joiner->isConnected(); }, joiner.get()));
    EXPECT_FALSE(joiner->isLookingUp());
    // One lookup for one attempt, however many polls went by.
    EXPECT_EQ(asked, (std::vector<std::string>{"localhost"}));
}

TEST_F(LookupOnLoopback, AFailedSlowOrCancelledLookupDialsNothing) {
    Offer();
    struct Case {
        const char* name;
        // What happens between Connect and the first poll.
        std::function<void(LanTransport&)> meanwhile;
        std::vector<JoinFailure> told;
    };
    // In the first case the resolver has no answer. In the second the job is never run and 11 s
    // pass, which is reported as the same failure. After a Disconnect nothing is told, though the
    // answer still arrives; in the last case two lookups are answered late, one for each Connect.
    const std::vector<Case> cases = {
        {"the name is unknown", [this](LanTransport&) { RunLookups(); }, {JoinFailure::NoSuchHost}},
        {"the lookup takes too long", [this](LanTransport&) { clock += 11s; }, {JoinFailure::NoSuchHost}},
        {"the player gives up", [this](LanTransport& t) { t.Disconnect(); RunLookups(); }, {}},
        {"another attempt follows", [this](LanTransport& t) { t.Connect("other-pc.lan", "svc"); t.Disconnect(); RunLookups(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        failures.clear();
        // The case that runs out of time leaves its job behind, and it must not run in a later
        // case, when its joiner is gone.
        jobs.clear();
        auto joiner = Resolving();
        // A name this test's resolver answers by itself: nothing is asked of the network.
        joiner->Connect("kitchen-pc.lan:" + std::to_string(server->listeningPort()), "svc");
        ASSERT_TRUE(joiner->isLookingUp());
        c.meanwhile(*joiner);
        // Both ends are polled well past the first round, so a connection dialled by mistake would
        // have time to show up at the offer.
        for (int i = 0; i < 20; ++i) {
            joiner->Poll();
            server->Poll();
        }
        EXPECT_EQ(failures, c.told);
        // The text callback and the reason must agree: one of each for a failed attempt, none for
        // one that was given up.
        EXPECT_EQ(Count("join failed"), static_cast<int>(c.told.size()));
        EXPECT_FALSE(joiner->isLookingUp());
        EXPECT_EQ(server->pendingCount(), 0u) << "nobody came to the offer";
        EXPECT_EQ(Count("connected"), 0);
    }
}

TEST_F(LookupOnLoopback, WhatIsNoAddressFailsBeforeAnythingIsLookedUp) {
    // No offer is opened in this test, so there is no server and the joiner is polled alone.
    for (const char* typed : {"", "a b", "host:0", "host:99999", "[::1", "-oProxyCommand=x;y", "kitchen:"}) {
        SCOPED_TRACE(typed);
        failures.clear();
        auto joiner = Resolving();
        joiner->Connect(typed, "svc");
        joiner->Poll();
        // A reason of its own, apart from NoSuchHost: the text could not be read as an address, so
        // there was no name to ask for.
        EXPECT_EQ(failures, std::vector<JoinFailure>{JoinFailure::BadAddress});
        // Nothing was even handed over to run; `asked` alone would not show that, since jobs wait
        // here until the test runs them.
        EXPECT_TRUE(jobs.empty());
        EXPECT_FALSE(joiner->isLookingUp());
    }
    EXPECT_TRUE(asked.empty());
}

}  // namespace
