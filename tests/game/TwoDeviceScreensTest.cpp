// The shipped two-device screens, played on two devices joined in memory.

#include "app/ComponentTable.h"
#include "core/GeneralScr.h"
#include "core/Language.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/link/LanTransport.h"
#include "platform/link/LoopbackPair.h"
#include "platform/link/SocketFd.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "menus/MenuNavigatorScr.h"
#include "twodevice/DeviceBt.h"
#include "twodevice/GBtScr.h"
#include "twodevice/JoinCodePad.h"

#include "waves/GameManagerScr.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace holdout {
namespace {

/// One device with the shipped data, its link one end of the pair.
struct Device {
    // Plays the two-device screens on two complete worlds in one process, from the main menu
    // through offering, finding and joining a game to the level and the loss of the partner. A
    // Device is one world with the shipped data and its own link, language, keyboard and pad.
    // Tests click buttons by path, step both worlds by frames and then read scenes, labels and
    // flags. The fixture joins the devices in memory, so a fixed number of frames is enough; the
    // last test uses real sockets and has to poll. Services are set before the first scene loads,
    // so that its scripts find them.
    Device(std::shared_ptr<devicelink::Transport> link, const std::string& lang) {
        engine::DataFiles files;
        files.AddFolder(HOLDOUT_SOURCE_DATA_DIR);
        files.AddFolder(HOLDOUT_GENERATED_DATA_DIR);
        world = std::make_unique<engine::World>(BuildComponentTable(), std::move(files));
        // A fixed step of 1/60 s makes frame counts stand for time: 600 frames are 10 s.
        world->clock().setFixedDeltaTime(1.0f / 60);
        // Preferences live in memory, so a run starts without stored settings and leaves none
        // behind.
        world->SetService<prefs::PrefStore>(std::make_shared<prefs::MemoryPrefStore>());
        world->SetService<audio::AudioManager>(std::make_shared<audio::RecordingAudioManager>());
        world->SetService(std::make_shared<Language>(lang));
        // The base type is named so that the service is registered as Transport, whichever link
        // was passed in.
        world->SetService<devicelink::Transport>(std::move(link));
        ui::InstallUi(*world);
        auto* input = input::InputSystem::Install(*world).get();
        input->AddSource(keys);
        input->AddSource(controls);
        world->LoadSceneList();
        world->LoadSceneNow("Main_level");
    }
    // Searches the canvas of the current scene anew on each call, so it stays right after a scene
    // change. A missing path gives null, but the scene must have a Canvas. Windows made from
    // templates are found with "(Clone)" at the end of their name.
    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = world->Find("Canvas")->transform().Find(path);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    // Calls the button directly, without going through the pointer events, so it does not show
    // that the button can be reached on screen. A failed ASSERT leaves this helper alone; the test
    // that called it goes on.
    void Click(const std::string& path) const {
        engine::GameObject* o = At(path);
        ASSERT_NE(o, nullptr) << path << " in " << world->activeSceneName();
        o->GetComponent<ui::Button>()->Click();
    }
    // The path must exist and carry a Text; a test asserts a window's presence first where it may
    // be absent.
    std::string Shown(const std::string& path) const { return At(path)->GetComponent<ui::Text>()->text; }
    // Returned by lookup and not stored, because a scene change may replace the object.
    GeneralScr& general() const { return *world->Find("GeneralObj")->GetComponent<GeneralScr>(); }
    GBtScr& front() const { return *world->Find("GBtObj")->GetComponent<GBtScr>(); }
    std::string scene() const { return world->activeSceneName(); }

    std::unique_ptr<engine::World> world;
    /// The keyboard of the device, and controls (a pad's stick and buttons) pressed by name.
    std::shared_ptr<input::KeyboardInput> keys = std::make_shared<input::KeyboardInput>();
    std::shared_ptr<input::ScriptedInput> controls = std::make_shared<input::ScriptedInput>();
};

struct TwoDeviceScreensTest : ::testing::Test {
    // Must stand before the two devices: members are initialised in order, and both devices take
    // their link from it.
    std::shared_ptr<devicelink::LoopbackPair> pair = std::make_shared<devicelink::LoopbackPair>(false);
    // The pointer aims at one end of the pair but shares ownership of the whole pair, so the pair
    // lives as long as either device uses its link.
    Device server{std::shared_ptr<devicelink::Transport>(pair, &pair->first()), "en"};
    // The other language shows that labels follow the settings of their own device, even with both
    // in one process.
    Device client{std::shared_ptr<devicelink::Transport>(pair, &pair->second()), "ru"};

    // One step is a frame of the server and then one of the client, so both clocks advance alike.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            server.world->Frame();
            client.world->Frame();
        }
    }
    /// Both devices from the main menu to the choice of role.
    void ToTheConnectionScreen() {
        // The menu needs a frame to start before its buttons are clicked.
        Frames(1);
        server.Click("TwoDeviceBt");
        client.Click("TwoDeviceBt");
        Frames(2);
        ASSERT_EQ(server.scene(), "Multipl_level");
        ASSERT_EQ(client.scene(), "Multipl_level");
    }
    /// Presses the first entry and types `code` on the keypad it opens.
    void Join(const std::string& code) {
        ASSERT_NE(Entry(0), nullptr);
        Entry(0)->GetComponent<ui::Button>()->Click();
        // The keypad opened by the click gets one frame to start before its keys are used.
        Frames(1);
        ASSERT_NE(client.At("JoinCodePad(Clone)"), nullptr) << "the keypad for the code";
        for (const char digit : code) client.Click(std::string("JoinCodePad(Clone)/Key") + digit + "Bt");
        client.Click("JoinCodePad(Clone)/OkBt");
    }
    /// The i-th entry of a found game (the list's first row is "Join by address").
    engine::GameObject* Entry(int i) const {
        // Null both when the scene has no list and when fewer than i + 1 games are listed, so
        // tests can use it to ask whether a game is there.
        engine::GameObject* list = client.At("DeviceList");
        if (list == nullptr) return nullptr;
        for (engine::Transform* row : list->transform().children()) {
            // i is lowered only on rows that have a DeviceBt, since && stops before it on others.
            // For i = 1 the first game lowers it to 0 and the second one is returned; the address
            // row is passed over.
            if (row->gameObject().GetComponent<DeviceBt>() != nullptr && i-- == 0) return &row->gameObject();
        }
        return nullptr;
    }
};

TEST_F(TwoDeviceScreensTest, OneOffersTheOtherFindsAndJoinsAndBothChooseTheLevelOnTheServer) {
    Frames(1);
    EXPECT_EQ(server.Shown("TwoDeviceBt/TwoDeviceBtTx"), "Two devices");
    EXPECT_EQ(client.Shown("TwoDeviceBt/TwoDeviceBtTx"), "Два устройства");
    ToTheConnectionScreen();

    server.Click("CreateBt");
    Frames(2);
    EXPECT_TRUE(server.general().isServer);
    EXPECT_TRUE(server.general().isMultiplayer);
    ASSERT_NE(server.At("WaitingObj(Clone)"), nullptr) << "the waiting indicator";
    EXPECT_EQ(server.Shown("WaitingObj(Clone)/WaitTx"), "Waiting for the second player...");

    client.Click("JoinBt");
    Frames(3);
    ASSERT_EQ(client.scene(), "MultiplClient_level");
    EXPECT_TRUE(client.general().isMultiplayer);
    EXPECT_FALSE(client.general().isServer);
    ASSERT_NE(Entry(0), nullptr) << "the offered game is listed";
    EXPECT_EQ(Entry(0)->transform().Find("NameTx")->gameObject().GetComponent<ui::Text>()->text, "loopback-first");
    EXPECT_FALSE(client.At("EmptyHintTx")->activeSelf());
    // The frames so far have already started a search.
    client.Click("RefreshBt");  // a search runs: nothing new starts, the entry stays
    Frames(1);
    EXPECT_NE(Entry(0), nullptr);

    Entry(0)->GetComponent<ui::Button>()->Click();
    ASSERT_NE(client.At("JoinCodePad(Clone)"), nullptr);
    // The keypad's labels are read after its first frame, when its scripts have filled them.
    Frames(1);
    EXPECT_EQ(client.Shown("JoinCodePad(Clone)/TitleTx"), "Код игры");
    EXPECT_EQ(client.Shown("JoinCodePad(Clone)/CodeTx"), "_ _ _ _");
    const std::string code = server.front().OfferCode();
    // The waiting window shows the digits apart: a code 4821 reads "4 8 2 1".
    const std::string spaced{code[0], ' ', code[1], ' ', code[2], ' ', code[3]};
    EXPECT_EQ(server.Shown("WaitingObj(Clone)/CodeTx"), spaced);
    // Typing a digit and deleting it leaves the field empty again, so the Ok below is tried on a
    // code that was emptied by hand.
    client.Click("JoinCodePad(Clone)/Key9Bt");
    client.Click("JoinCodePad(Clone)/DelBt");
    client.Click("JoinCodePad(Clone)/OkBt");  // nothing typed: nothing happens
    EXPECT_EQ(client.At("ConnectingObj(Clone)"), nullptr);
    for (const char digit : code) client.Click(std::string("JoinCodePad(Clone)/Key") + digit + "Bt");
    // If this digit were added or pushed another out, the code would be wrong and the join below
    // would not reach the level choice.
    client.Click("JoinCodePad(Clone)/Key1Bt");  // a fifth digit is not taken
    client.Click("JoinCodePad(Clone)/OkBt");
    EXPECT_NE(client.At("ConnectingObj(Clone)"), nullptr);
    Frames(3);
    EXPECT_EQ(server.scene(), "Levels_level");
    EXPECT_EQ(client.scene(), "Levels_level");
    EXPECT_TRUE(server.At("PlayBt")->activeSelf());
    EXPECT_FALSE(client.At("PlayBt")->activeSelf()) << "the server starts the levels";
    EXPECT_FALSE(client.At("Players2Bt")->activeSelf());
    EXPECT_TRUE(client.At("BackBt")->activeSelf());

    server.Click("PlayBt");
    Frames(2);
    EXPECT_EQ(server.scene(), "Game_level");
    // The client's last message is compared as raw bytes: kind 6, then 1 for the level.
    EXPECT_EQ(client.front().GetMessArray, (GBtScr::Bytes{6, 1})) << "the client is told the level";
}

TEST_F(TwoDeviceScreensTest, TheSearchListScrollsByKeysWheelAndDrag) {
    ToTheConnectionScreen();
    client.Click("JoinBt");
    Frames(3);
    ASSERT_EQ(client.scene(), "MultiplClient_level");
    // The games are handed straight to the callback for found devices; the server offers none, so
    // the list holds just these ten.
    for (int i = 0; i < 10; ++i) client.front().GBt_OnDeviceFounded("game " + std::to_string(i), "10.0.0." + std::to_string(i));
    Frames(1);
    auto& list = *client.At("DeviceList")->GetComponent<ui::ScrollList>();
    auto& navigator = *client.world->Find("Canvas")->GetComponent<MenuNavigatorScr>();
    // An empty name stands for no focus, so the first press can be told from later ones.
    auto focused = [&] { return navigator.focused() != nullptr ? navigator.focused()->name() : std::string(); };
    // Games are told apart by the text of their NameTx; a focused button without one gives its
    // object name instead.
    auto label = [&] {
        engine::Transform* name = navigator.focused() != nullptr ? navigator.focused()->transform().Find("NameTx") : nullptr;
        return name != nullptr ? name->gameObject().GetComponent<ui::Text>()->text : focused();
    };
    // The stick is pushed for one frame and let go for the next, so that one call is one step of
    // the focus and not a held direction.
    auto stick = [&](float y) {
        client.controls->SetAxis("Vertical1", y);
        Frames(1);
        client.controls->SetAxis("Vertical1", 0);
        Frames(1);
    };
    // No game is cut off: the rows out of view count as well.
    EXPECT_EQ(list.rows().size(), 11u) << "Join by address and ten games";
    EXPECT_TRUE(client.At("ListDownBt")->activeSelf());
    EXPECT_FALSE(client.At("ListUpBt")->activeSelf());

    stick(1);  // the first press shows the focus, on the refresh button
    ASSERT_EQ(focused(), "RefreshBt");
    // Four rows fit: the address row and games 0 to 2. Coming from below, the focus lands on the
    // last of them.
    stick(1);  // up into the list: its lowest row shown
    EXPECT_EQ(label(), "game 2");
    std::vector<std::string> walked;
    // Seven steps lead from game 2 in row 3 to game 9 in row 10, and the list must scroll along
    // with each.
    for (int i = 0; i < 7; ++i) {
        stick(-1);
        walked.push_back(label());
        EXPECT_TRUE(navigator.focused()->activeInHierarchy()) << "the row is scrolled into view";
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"game 3", "game 4", "game 5", "game 6", "game 7", "game 8", "game 9"}));
    // 11 rows less the 4 that fit leave row 7 as the first of the last page.
    EXPECT_EQ(list.firstShown(), 7) << "the last page";
    EXPECT_TRUE(client.At("ListUpBt")->activeSelf());
    EXPECT_FALSE(client.At("ListDownBt")->activeSelf());
    stick(-1);  // past the end: out of the list, down to the buttons
    EXPECT_EQ(focused(), "RefreshBt");

    // The wheel over the list, and a drag begun on a game, which joins nothing.
    ui::EventSystem& events = *client.world->service<ui::EventSystem>();
    // Centres of the first and third visible rows: y is 230 and 398, two rows of 84 apart.
    const engine::Vector2 row0{640, 360 - 130.0f}, row2{640, 360 + 38.0f};
    // Three notches back take the first row from 7 to 4.
    EXPECT_TRUE(events.Scroll(row0, -3));
    EXPECT_EQ(list.firstShown(), 4);
    events.PointerDown(ui::EventSystem::kMousePointer, row2);
    // 168 units down are two rows, so the first row goes from 4 to 2.
    events.PointerMove(ui::EventSystem::kMousePointer, {640, row2.y + 84 * 2});  // pulled down two rows
    events.PointerUp(ui::EventSystem::kMousePointer, {640, row2.y + 84 * 2});
    EXPECT_EQ(list.firstShown(), 2);
    Frames(1);
    // The press began on a game, so without the drag rule its keypad would have opened on release.
    EXPECT_EQ(client.At("JoinCodePad(Clone)"), nullptr) << "a drag is no press";
    client.Click("ListUpBt");
    EXPECT_EQ(list.firstShown(), 1);

    // Fire on a row found by keys opens its keypad.
    stick(1);
    client.controls->TapButton("Fire1");
    Frames(2);
    ASSERT_NE(client.At("JoinCodePad(Clone)"), nullptr);
    EXPECT_EQ(client.At("JoinCodePad(Clone)")->GetComponent<JoinCodePad>()->Address, "10.0.0.3");
}

TEST_F(TwoDeviceScreensTest, AnAddressTypedOnTheKeyboardOrTheScreenJoins) {
    ToTheConnectionScreen();
    server.Click("CreateBt");
    client.Click("JoinBt");
    Frames(3);
    // The address row needs no found game; it opens a window in which the link's name is typed.
    client.Click("DeviceList/AddressRow");
    Frames(1);
    ASSERT_NE(client.At("AddressEntry(Clone)"), nullptr);
    EXPECT_EQ(client.Shown("DeviceList/AddressRow/AddressRowTx"), "Войти по адресу...");
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/TitleTx"), "Адрес компьютера");
    // The underscore is the cursor and not part of the address.
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/AddressTx"), "_");
    auto& navigator = *client.world->Find("Canvas")->GetComponent<MenuNavigatorScr>();
    auto focused = [&] { return navigator.focused() != nullptr ? navigator.focused()->name() : std::string(); };

    // A pad works the screen's keys: the first press shows the focus, then right and fire.
    client.controls->TapButton("Fire1");
    Frames(1);
    EXPECT_EQ(focused(), "Key_1");
    client.controls->SetAxis("Horizontal1", 1);
    Frames(1);
    client.controls->SetAxis("Horizontal1", 0);
    client.controls->TapButton("Fire1");
    Frames(1);
    // One step right led from Key_1 to Key_2, and fire typed its digit.
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/AddressTx"), "2_");
    client.Click("AddressEntry(Clone)/DelBt");

    // The keyboard types: S and D, which walk in a level, and Enter move and press nothing but the
    // window's own Ok; what no address holds (a space, Cyrillic) is dropped.
    const std::vector<input::Scancode> pressed = {input::scancode::Letter('S'), input::scancode::Letter('D'), input::scancode::kReturn};
    // The text and the key presses below arrive in the same frame, as they do from a real
    // keyboard. The space and the Cyrillic letter are dropped, which leaves "loopback-first:".
    client.keys->Type("loopback д-first:");
    for (input::Scancode code : pressed) client.keys->Press(code);
    Frames(1);
    for (input::Scancode code : pressed) client.keys->Release(code);
    Frames(1);
    // Key_2 had the focus before. S and D would have moved it, and Enter would have typed another
    // 2, had the menu taken these keys.
    EXPECT_EQ(focused(), "Key_2") << "the keys moved no focus and pressed no key";
    ASSERT_NE(client.At("AddressEntry(Clone)"), nullptr) << "'host:' is no address: the window stays";
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/AddressTx"), "loopback-first:_");
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/ErrorTx"), "Это не адрес. Пример: 192.168.1.20:47653");

    // Mended with the window's Del, the keyboard's Backspace and the screen's keys.
    client.Click("AddressEntry(Clone)/DelBt");
    client.Click("AddressEntry(Clone)/DelBt");
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/ErrorTx"), "") << "a change clears the mistake";
    // The key is held across a frame, so that the window sees it, and released after.
    client.keys->Press(input::scancode::kBackspace);
    Frames(1);
    client.keys->Release(input::scancode::kBackspace);
    for (const char* key : {"Key_s", "Key_t"}) client.Click(std::string("AddressEntry(Clone)/Keys/") + key);
    EXPECT_EQ(client.Shown("AddressEntry(Clone)/AddressTx"), "loopback-first_");

    client.keys->Press(input::scancode::kReturn);
    Frames(1);
    client.keys->Release(input::scancode::kReturn);
    Frames(1);
    EXPECT_EQ(client.At("AddressEntry(Clone)"), nullptr);
    ASSERT_NE(client.At("JoinCodePad(Clone)"), nullptr) << "the code comes next";
    // The keypad gets the address as typed, without the cursor.
    EXPECT_EQ(client.At("JoinCodePad(Clone)")->GetComponent<JoinCodePad>()->Address, "loopback-first");
    // The code on the keyboard's digits, and Enter joins.
    Frames(1);
    for (const char digit : server.front().OfferCode()) {
        // The scancode of 0 does not come before that of 1, so it is chosen apart; the others
        // count up from k1: '7' is k1 + 6.
        const input::Scancode code = digit == '0' ? input::scancode::k0 : input::scancode::k1 + (digit - '1');
        // Pressed and released before the frame runs: a tap shorter than a frame must still type
        // its digit.
        client.keys->Press(code);
        client.keys->Release(code);
        Frames(1);
    }
    client.keys->Press(input::scancode::kReturn);
    client.keys->Release(input::scancode::kReturn);
    Frames(4);
    EXPECT_EQ(server.scene(), "Levels_level");
    EXPECT_EQ(client.scene(), "Levels_level");
}

TEST_F(TwoDeviceScreensTest, ACancelledOfferMakesTheJoinFailWithTheErrorWindow) {
    ToTheConnectionScreen();
    server.Click("CreateBt");
    client.Click("JoinBt");
    Frames(3);
    ASSERT_NE(Entry(0), nullptr);
    // The client has already listed the game, so it now holds an entry whose offer is gone.
    server.Click("WaitingObj(Clone)/CancelBt");
    Frames(2);
    EXPECT_EQ(server.At("WaitingObj(Clone)"), nullptr);

    // The digits do not matter here, as nobody is left to compare them.
    Join("1234");
    Frames(3);
    EXPECT_EQ(client.scene(), "MultiplClient_level");
    EXPECT_TRUE(client.front().isPairFailed);
    // The connecting indicator carries the tag Loader, so a count of zero means that it was
    // removed on failure.
    EXPECT_EQ(client.world->FindGameObjectsWithTag("Loader").size(), 0u) << "no indicator waits in vain";
    ASSERT_NE(client.At("ErrorConnectionObj(Clone)"), nullptr);
    EXPECT_EQ(client.Shown("ErrorConnectionObj(Clone)/ErrorTx"), "По этому адресу никто не отвечает.") << "the offer is gone";
    // The failure flag may stay set over many frames; the window must not be opened again for it.
    Frames(3);
    EXPECT_EQ(client.world->CountObjectsNamed("ErrorConnectionObj(Clone)"), 1) << "one window per failure";

    client.Click("BackBt");
    Frames(2);
    EXPECT_EQ(client.scene(), "Multipl_level");
    // Leaving the search ends the two-device mode, or a later single game would start as a client.
    EXPECT_FALSE(client.general().isMultiplayer);
}

TEST_F(TwoDeviceScreensTest, AWrongCodeIsNamedOnTheJoiningSideAndTheOfferWaitsOn) {
    ToTheConnectionScreen();
    server.Click("CreateBt");
    client.Click("JoinBt");
    Frames(3);
    const std::string code = server.front().OfferCode();
    // The offered code is not fixed, so the wrong one is chosen to differ from it: "0000", or
    // "1111" when the code itself is "0000".
    const std::string wrong = code == "0000" ? "1111" : "0000";
    Join(wrong);
    Frames(3);
    ASSERT_NE(client.At("ErrorConnectionObj(Clone)"), nullptr);
    EXPECT_EQ(client.Shown("ErrorConnectionObj(Clone)/ErrorTx"), "Неверный код. Посмотрите его на экране второго устройства.");
    EXPECT_EQ(client.world->FindGameObjectsWithTag("Loader").size(), 0u);
    EXPECT_EQ(server.scene(), "Multipl_level") << "the offer's screen is as it was";
    EXPECT_NE(server.At("WaitingObj(Clone)"), nullptr);
    // The code stays the same after a failed try, so the player can read it again and the second
    // Join below can use it.
    EXPECT_EQ(server.front().OfferCode(), code);

    // The error window is closed first, as a player would do, before the entry is pressed again.
    client.Click("ErrorConnectionObj(Clone)/OkBt");
    Frames(1);
    Join(code);
    Frames(3);
    EXPECT_EQ(server.scene(), "Levels_level");
    EXPECT_EQ(client.scene(), "Levels_level");
}

TEST_F(TwoDeviceScreensTest, LosingThePartnerInALevelShowsTheWindowAndHoldsTheLevel) {
    ToTheConnectionScreen();
    server.Click("CreateBt");
    client.Click("JoinBt");
    Frames(3);
    Join(server.front().OfferCode());
    Frames(3);
    server.Click("PlayBt");
    Frames(3);
    ASSERT_EQ(server.scene(), "Game_level");
    ASSERT_EQ(client.scene(), "Game_level");
    EXPECT_EQ(server.At("WindowDisconnectObj(Clone)"), nullptr);
    // 400 frames are between 6 and 7 s of play.
    Frames(400);  // the first zombies come

    // The link is cut from the client's end, yet both devices must notice it.
    pair->second().Disconnect();  // the client's device goes away
    Frames(3);
    for (Device* d : {&server, &client}) {
        ASSERT_NE(d->At("WindowDisconnectObj(Clone)"), nullptr);
        EXPECT_TRUE(d->general().LevelHeld()) << "nothing moves behind the window, on both devices";
    }
    EXPECT_EQ(server.Shown("WindowDisconnectObj(Clone)/TitleTx"), "Connection lost");
    // Behind the window the level stands: zombies, heroes, money and the wave.
    auto where = [](Device& d) {
        std::vector<float> xs;
        for (engine::GameObject* z : d.world->FindGameObjectsWithTag("Zombies")) xs.push_back(z->transform().position().x);
        for (engine::GameObject* h : d.world->FindGameObjectsWithTag("Heroes")) xs.push_back(h->transform().position().x);
        return xs;
    };
    // Taken after the window has appeared: movement in the frames before it is allowed.
    const auto before = where(server);
    const float money = server.general().Money;
    auto* director = server.world->FindObjectOfType<holdout::GameManagerScr>();
    ASSERT_NE(director, nullptr);
    // Copies the two values, so that they can be compared after the wait.
    const auto wave = std::make_pair(director->CurrentWave, director->TimeToWave);
    // Two empty lists would be equal as well and would prove nothing.
    EXPECT_FALSE(before.empty());
    // 10 s of frames, long enough for walking, spawning or a wave's countdown to show if the hold
    // leaked.
    Frames(600);
    EXPECT_EQ(where(server), before);
    EXPECT_EQ(server.general().Money, money);
    EXPECT_EQ(std::make_pair(director->CurrentWave, director->TimeToWave), wave);
    EXPECT_TRUE(server.general().isPaused);
    // The loss lasts through all these frames but must open one window and not one a frame.
    EXPECT_EQ(server.world->CountObjectsNamed("WindowDisconnectObj(Clone)"), 1);

    server.Click("WindowDisconnectObj(Clone)/ToLevelsBt");
    Frames(2);
    EXPECT_EQ(server.scene(), "Levels_level");
    // The flag must fall here, or the next level would again wait for a partner.
    EXPECT_FALSE(server.general().isMultiplayer) << "a single device again";
}

/// A UDP port free a moment ago, for the search of one test (tests of other builds run beside it).
std::uint16_t FreeUdpPort() {
    devicelink::SocketFd probe(::socket(AF_INET, SOCK_DGRAM, 0));
    // Zeroed, so sin_port is 0 and bind lets the system pick a free port; getsockname below reads
    // which one it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(probe.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&a), &size);
    // The port is kept in network byte order and has to be turned back before use as a number.
    return ntohs(a.sin_port);
}

TEST(TwoDeviceScreensOverTheNetwork, TwoGamesOnThisMachineFindEachOtherPlayAndNoticeTheEnd) {
    devicelink::LanTransport::Settings settings;
    settings.port = 0;
    // Both links get this one number, since the settings are reused for the client: they must
    // search on the same port to find each other.
    settings.discoveryPort = FreeUdpPort();
    // Announcements go to this machine alone, so the test does not reach other devices on the
    // network.
    settings.announceTo = {"127.0.0.1"};
    // A short interval, so that the client hears of the game soon after it is offered.
    settings.announceInterval = std::chrono::milliseconds(50);
    settings.name = "Server PC";
    Device server(std::make_shared<devicelink::LanTransport>(settings), "en");
    settings.name = "Client PC";
    // Kept apart from the device, so that the test can cut the client's network later.
    auto clientLink = std::make_shared<devicelink::LanTransport>(settings);
    Device client(clientLink, "en");
    // Frames of both games, as the network allows, until `done` (a few seconds at most).
    auto FramesUntil = [&](const std::function<bool()>& done) {
        // 3000 rounds with at least 1 ms of sleep each bound the wait. The condition is asked
        // after the frames, so even one that is true at once runs one frame of both games; the
        // calls with a constant true use this as a single step.
        for (int i = 0; i < 3000; ++i) {
            server.world->Frame();
            client.world->Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    FramesUntil([] { return true; });
    server.Click("TwoDeviceBt");
    client.Click("TwoDeviceBt");
    FramesUntil([&] { return server.scene() == "Multipl_level" && client.scene() == "Multipl_level"; });
    FramesUntil([] { return true; });  // the new screens start
    server.Click("CreateBt");
    client.Click("JoinBt");
    auto entry = [&]() -> engine::GameObject* {
        // This is polled while scenes change, so it checks the scene before it looks for the list.
        engine::GameObject* list = client.scene() == "MultiplClient_level" ? client.At("DeviceList") : nullptr;
        if (list == nullptr) return nullptr;
        for (engine::Transform* row : list->transform().children()) {
            if (row->gameObject().GetComponent<DeviceBt>() != nullptr) return &row->gameObject();
        }
        return nullptr;
    };
    // The entry depends on a network announcement, so no fixed number of frames would do.
    ASSERT_TRUE(FramesUntil([&] { return entry() != nullptr; }));
    FramesUntil([] { return true; });  // the entry starts
    EXPECT_EQ(entry()->transform().Find("NameTx")->gameObject().GetComponent<ui::Text>()->text, "Server PC");

    entry()->GetComponent<ui::Button>()->Click();
    FramesUntil([] { return true; });  // the keypad starts
    for (const char digit : server.front().OfferCode()) client.Click(std::string("JoinCodePad(Clone)/Key") + digit + "Bt");
    client.Click("JoinCodePad(Clone)/OkBt");
    ASSERT_TRUE(FramesUntil([&] { return server.scene() == "Levels_level" && client.scene() == "Levels_level"; }));
    FramesUntil([] { return true; });
    server.Click("PlayBt");
    // The message may arrive some frames after the server has changed its scene, so the test waits
    // for the bytes themselves.
    ASSERT_TRUE(FramesUntil([&] { return client.front().GetMessArray == GBtScr::Bytes{6, 1}; }));
    EXPECT_EQ(server.scene(), "Game_level");

    clientLink->SetRadioEnabled(false);  // the client's network goes
    // The server is not told by the test; it has to find the loss through its own link within the
    // bound of FramesUntil.
    ASSERT_TRUE(FramesUntil([&] { return server.At("WindowDisconnectObj(Clone)") != nullptr; }));
    EXPECT_FALSE(server.front().isConnected);
}

}  // namespace
}  // namespace holdout
