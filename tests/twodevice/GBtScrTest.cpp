/*
 * Tests GBtScr, the scene component through which a device offers a game, finds and joins one and
 * exchanges messages. A Device is a whole world with its own GBtScr and a record of what that
 * received; the fixture joins two of them through a LoopbackPair, while the list test uses a
 * scripted link and the last test none. Calls are made on one side, then Frames runs both worlds
 * so that the other side can notice. Connect is the common start: offer, search, then join with
 * the code of the offer.
 */
#include "twodevice/GBtScr.h"

#include "twodevice/DeviceBt.h"

#include "platform/engine/World.h"
#include "platform/link/LoopbackPair.h"
#include "twodevice/TwoDeviceRegistration.h"
#include "tests/twodevice/ScriptedLink.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using Bytes = GBtScr::Bytes;

std::shared_ptr<engine::Registry> Registry() {
    auto r = std::make_shared<engine::Registry>();
    RegisterTwoDevice(*r);
    return r;
}

/// One device: a world whose first scene holds "GBtObj" and a device list.
struct Device {
    explicit Device(std::shared_ptr<devicelink::Transport> transport = nullptr)
        : world(std::make_unique<engine::World>(Registry(), engine::DataFiles{})) {
        world->clock().setFixedDeltaTime(0.1f);
        // Set before the scene loads, so that the link is there when GBtScr starts; a null
        // transport leaves the world without one.
        if (transport) world->SetService<devicelink::Transport>(std::move(transport));
        world->files().Put("templates/DeviceEntry.json", R"({"name": "DeviceEntry", "components": [{"type": "DeviceBt"}]})");
        world->files().Put("scenes/Menu.json", R"({"objects": [
            {"name": "GBtObj", "components": [{"type": "GBtScr", "DeviceObj": "DeviceEntry", "Content": "List"}]},
            {"name": "List"}]})");
        world->files().Put("scenes/Again.json", R"({"objects": [
            {"name": "GBtObj", "components": [{"type": "GBtScr", "uuid": "other"}]}]})");
        world->LoadSceneNow("Menu");
        world->Frame();
        // The world owns the component. This plain pointer stays good across a scene change
        // because the first GBtObj lives on.
        gbt = world->Find("GBtObj")->GetComponent<GBtScr>();
        // The listener holds this, so a Device must stay where it was constructed: after a move it
        // would go on filling the list of the old object.
        gbt->GBt_SetRecieveListener([this](const Bytes& m) { received.push_back(m); });
    }
    std::unique_ptr<engine::World> world;
    GBtScr* gbt = nullptr;
    std::vector<Bytes> received;
};

/// Two devices over one in-memory link, and a way to run both a frame at a time.
struct GBtScrTest : ::testing::Test {
    // Declared before the devices, whose initializers use it. Each Device gets a shared_ptr that
    // points at its own end but shares ownership of the whole pair, so neither end can outlive the
    // other.
    std::shared_ptr<devicelink::LoopbackPair> pair = std::make_shared<devicelink::LoopbackPair>(false);
    Device server{std::shared_ptr<devicelink::Transport>(pair, &pair->first())};
    Device client{std::shared_ptr<devicelink::Transport>(pair, &pair->second())};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            server.world->Frame();
            client.world->Frame();
        }
    }
    void Connect() {
        server.gbt->GBt_ServerCreate();
        client.gbt->GBt_Find();
        Frames(1);
        // Guards front() against an empty list. A failed ASSERT leaves Connect alone and not the
        // calling test, which then goes on unconnected.
        ASSERT_EQ(client.gbt->foundDevices().size(), 1u);
        const auto& d = client.gbt->foundDevices().front();
        client.gbt->SetJoinCode(server.gbt->OfferCode());
        client.gbt->ConnectToDevice(d.name, d.address);
        Frames(1);
    }
};

TEST_F(GBtScrTest, ASearchShowsTheOfferingDeviceAsAnEntry) {
    server.gbt->GBt_ServerCreate();
    EXPECT_TRUE(server.gbt->isServer);
    client.gbt->GBt_Find();
    Frames(2);
    engine::GameObject* list = client.world->Find("List");
    ASSERT_EQ(list->transform().childCount(), 1);
    auto* entry = list->transform().GetChild(0)->gameObject().GetComponent<DeviceBt>();
    EXPECT_EQ(entry->Address, "loopback-first");
    EXPECT_EQ(entry->Name, "loopback-first");
    client.gbt->GBt_Find();  // a new search clears the old entries
    Frames(1);
    // One entry and not two: the old one went and the offer was found again.
    EXPECT_EQ(client.world->Find("List")->transform().childCount(), 1);
}

TEST_F(GBtScrTest, ConnectedDevicesExchangeWholeMessagesInOrder) {
    Connect();
    EXPECT_TRUE(server.gbt->isConnected);
    EXPECT_TRUE(client.gbt->isConnected);
    EXPECT_FALSE(client.gbt->isServer);
    EXPECT_EQ(client.gbt->BluetoothAddress, "loopback-first");
    server.gbt->GBt_SendMessage({1, 2, 3});
    server.gbt->GBt_SendMessage({6, 1});
    client.gbt->GBt_SendMessage({3});
    Frames(1);
    EXPECT_EQ(client.received, (std::vector<Bytes>{{1, 2, 3}, {6, 1}}));
    EXPECT_EQ(server.received, (std::vector<Bytes>{{3}}));
    // GetMessArray holds the latest message; the listener is what sees both.
    EXPECT_EQ(client.gbt->GetMessArray, (Bytes{6, 1}));
}

TEST_F(GBtScrTest, DisconnectingIsSeenOnBothSides) {
    Connect();
    client.gbt->Disconnect();
    EXPECT_FALSE(client.gbt->isConnected);  // at once on the side that ends it
    EXPECT_TRUE(server.gbt->isConnected);
    Frames(1);
    EXPECT_FALSE(server.gbt->isConnected);
    // With the connection gone the message is dropped, so the client's record stays empty.
    server.gbt->GBt_SendMessage({9});
    Frames(1);
    EXPECT_TRUE(client.received.empty());
}

TEST_F(GBtScrTest, AFailedConnectionSetsThePairFailedFlag) {
    // Neither end of the pair has this address, so the attempt fails within the frame that
    // follows.
    client.gbt->ConnectToDevice("ghost", "nowhere");
    Frames(1);
    EXPECT_TRUE(client.gbt->isPairFailed);
    EXPECT_FALSE(client.gbt->isConnected);
    server.gbt->GBt_ServerCreate();
    client.gbt->SetJoinCode(server.gbt->OfferCode());
    client.gbt->ConnectToDevice("s", "loopback-first");
    EXPECT_FALSE(client.gbt->isPairFailed);  // cleared by the new attempt
    Frames(1);
    EXPECT_TRUE(client.gbt->isConnected);
}

TEST_F(GBtScrTest, SwitchingTheRadioOffEndsTheConnection) {
    Connect();
    server.gbt->GBt_DisableBluetooth();
    Frames(1);
    EXPECT_FALSE(server.gbt->isConnected);
    EXPECT_FALSE(client.gbt->isConnected);
    server.gbt->GBt_EnableBluetooth();
    EXPECT_TRUE(pair->first().isRadioEnabled());
}

TEST_F(GBtScrTest, TheFirstFrontLivesOnAndALaterOneRemovesItself) {
    Connect();
    GBtScr* firstFront = server.gbt;
    server.world->LoadScene("Again");
    Frames(1);
    EXPECT_EQ(server.world->CountObjectsNamed("GBtObj"), 1);
    EXPECT_EQ(server.world->Find("GBtObj")->GetComponent<GBtScr>(), firstFront);
    // The Menu scene gives no uuid, so this is the default of the component; "other" would mean
    // that the GBtScr of the second scene had taken over.
    EXPECT_EQ(firstFront->uuid, "054e7803-abdc-4d80-b1f6-28e9db94c4e5");
    client.gbt->GBt_SendMessage({4});
    Frames(1);
    EXPECT_EQ(server.received, (std::vector<Bytes>{{4}}));  // still connected, still listening
}

TEST_F(GBtScrTest, AWrongCodeIsRefusedWithItsReasonAndThreeBlockTheDevice) {
    server.gbt->GBt_ServerCreate();
    const std::string code = server.gbt->OfferCode();
    ASSERT_EQ(code.size(), 4u);
    // Can't equal the real code: it is "1234" if that happens to be "0000", and "0000" otherwise.
    const std::string wrong = code == "0000" ? "1234" : "0000";
    // The third wrong try is already answered with Blocked and not WrongCode; after it the right
    // code is refused too, as the last attempt shows.
    for (devicelink::Refusal expected : {devicelink::Refusal::WrongCode, devicelink::Refusal::WrongCode, devicelink::Refusal::Blocked}) {
        client.gbt->SetJoinCode(wrong);
        client.gbt->ConnectToDevice("s", "loopback-first");
        Frames(1);
        EXPECT_TRUE(client.gbt->isPairFailed);
        EXPECT_EQ(client.gbt->lastRefusal(), expected);
    }
    client.gbt->SetJoinCode(code);
    client.gbt->ConnectToDevice("s", "loopback-first");
    Frames(1);
    EXPECT_EQ(client.gbt->lastRefusal(), devicelink::Refusal::Blocked) << "for the rest of the offer";
    EXPECT_FALSE(server.gbt->isConnected);
    EXPECT_EQ(server.gbt->OfferCode(), code) << "the offer stands, with its code";
}

TEST(GBtScrListTest, TheListKeepsThirtyTwoGamesAndForgetsTheSilentOnes) {
    auto link = std::make_shared<testing::ScriptedLink>();
    Device d(link);
    d.gbt->GBt_Find();
    auto address = [](int i) { return "10.0.0." + std::to_string(i) + ":47653"; };
    // Games 0 to 31 fill the list, so game 39 is turned away at first and can enter once silent
    // games have left.
    for (int i = 0; i < 40; ++i) link->Hear("game " + std::to_string(i), address(i));
    d.world->Frame();
    ASSERT_EQ(d.gbt->foundDevices().size(), GBtScr::kMaxDevices);
    EXPECT_EQ(d.world->Find("List")->transform().childCount(), static_cast<int>(GBtScr::kMaxDevices));
    // Two games keep announcing themselves; the others fall silent (frames of 0.1 s).
    for (int frame = 0; frame < 35; ++frame) {
        link->Hear("game 3", address(3));
        link->Hear("game 39", address(39));  // now there is room for it
        d.world->Frame();
    }
    // After 35 frames, 3.5 s, the silent games are gone. Game 3 was kept throughout, so it stands
    // ahead of the latecomer 39.
    ASSERT_EQ(d.gbt->foundDevices().size(), 2u);
    EXPECT_EQ(d.gbt->foundDevices()[0].address, address(3));
    EXPECT_EQ(d.gbt->foundDevices()[1].address, address(39));
    d.world->Frame();
    EXPECT_EQ(d.world->Find("List")->transform().childCount(), 2);
}

TEST(GBtScrAloneTest, WithoutALinkNothingConnects) {
    // Built with no transport: the calls have to return all the same, and the attempt has to end
    // as a failed pairing instead of staying open.
    Device alone;
    alone.gbt->GBt_ServerCreate();
    alone.gbt->GBt_Find();
    alone.gbt->GBt_SendMessage({1});
    alone.gbt->ConnectToDevice("x", "y");
    for (int i = 0; i < 3; ++i) alone.world->Frame();
    EXPECT_FALSE(alone.gbt->isConnected);
    EXPECT_TRUE(alone.gbt->isPairFailed);
    EXPECT_TRUE(alone.gbt->foundDevices().empty());
}

}  // namespace
}  // namespace holdout
